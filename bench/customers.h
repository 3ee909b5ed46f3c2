// Generated customer records for the benchmarks: a record number in column 0 and six text
// columns (number, first name, last name, city, country, expiration date).
#pragma once

#include <array>
#include <string>

namespace qvt::bench {

inline constexpr int kCustomerColumns = 6;
using TCustomer = std::array<std::string, kCustomerColumns + 1>; // [0] is column 0

// The customer of record Index (0-based); the same Index always gives the same customer.
TCustomer MakeCustomer(int Index);

} // namespace qvt::bench
