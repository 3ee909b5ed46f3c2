// The demo's sample customers: four tables of 20 names and places, and the record drawn from
// them. No Qt here.
#pragma once

#include <array>
#include <string>

#include "qvt/platform/random.h"

namespace qvt {

inline constexpr int kSampleCount = 20;
extern const std::array<const char*, kSampleCount> kFirstNames;
extern const std::array<const char*, kSampleCount> kLastNames;
extern const std::array<const char*, kSampleCount> kCities;
extern const std::array<const char*, kSampleCount> kCountries;

// The six cells of a customer row: number, first name, last name, city, country and the
// expiration date "yyyy-mm-dd".
inline constexpr int kCustomerColumns = 6;
using TCustomerCells = std::array<std::string, kCustomerColumns>;

// Customer Number with names, place and date drawn from Random, in that order: first name,
// last name, city, country (each below 20), day (below 28), month (below 12), year (below 20,
// from 1990). The same generator state always gives the same customer.
TCustomerCells DrawCustomer(int Number, TRandom& Random);

// The customers of the demo's UTF-8 mode, in UTF-8: drawn as DrawCustomer, then one more draw
// (below 2) decides whether the names and the place come from the people of other scripts
// (one more draw, below kWorldCount, picks the person): Polish, Turkish, Greek, Russian, Arabic,
// Hebrew, Chinese, Japanese and a few with an emoji. The same generator state always gives the
// same customer.
inline constexpr int kWorldCount = 16;
TCustomerCells DrawWorldCustomer(int Number, TRandom& Random);

} // namespace qvt
