/*
 * Makes the text cells of one demo customer by using random draws as indexes into fixed tables.
 * DrawCustomer picks names, city and country independently, so a city need not lie in its country.
 * DrawWorldCustomer starts from such a row and may then overwrite its four name and place cells
 * with one matching person. Both advance the caller's generator, so table order and draw order
 * together decide which customers a given generator state yields.
 */
#include "qvt/demo/customers.h"

#include <cstdio>

namespace qvt {

// Each of these tables needs all 20 entries: a shorter list still compiles but leaves null
// pointers at the end, which must not be assigned to a std::string.
const std::array<const char*, kSampleCount> kFirstNames = {
    "John",   "Jack",    "Jill",  "Pat",       "Morgan", "Robert", "Hugh",
    "Thomas", "Alex",    "Dave",  "sJeffrey",  "Mark",   "Buddy",  "Vince",
    "Cliff",  "Claudia", "Sally", "Elizabeth", "Gail",   "Michael"};

const std::array<const char*, kSampleCount> kLastNames = {
    "Hayek",   "Braaten",      "Morvander", "Arsenna", "Mortensen",  "Miller",  "Stewart",
    "Collaud", "Bergh",        "Wiles",     "Bock",    "Stefferson", "Nilsson", "Johansson",
    "Horvath", "Christiansen", "Maltese",   "Wilson",  "Churchill",  "Clinton"};

const std::array<const char*, kSampleCount> kCities = {
    "Bollene",  "Vienna",    "Amsterdam", "Austin",      "Milton", "Ikast",    "Heidenheim",
    "Richmond", "Vail",      "Cape Town", "Berlin",      "Rio",    "Takasaki", "Stockholm",
    "Budapest", "Barcelona", "Taipei",    "New Orleans", "Moscow", "Auckland"};

const std::array<const char*, kSampleCount> kCountries = {
    "France", "Austria", "The Netherlands", "Italy",    "Australia", "Denmark",  "Germany",
    "RSA",    "Brazil",  "Japan",           "Sweden",   "Hungary",   "Spain",    "Taiwan",
    "USA",    "Russia",  "New Zealand",     "Malaysia", "Mexico",    "Argentina"};

TCustomerCells DrawCustomer(int Number, TRandom& Random) {
    TCustomerCells Cells;
    Cells[0] = std::to_string(Number);
    // Each draw in its own statement: the order of the draws is part of the result.
    Cells[1] = kFirstNames[Random.Random(kSampleCount)];
    Cells[2] = kLastNames[Random.Random(kSampleCount)];
    Cells[3] = kCities[Random.Random(kSampleCount)];
    Cells[4] = kCountries[Random.Random(kSampleCount)];
    // Stopping at 28 keeps the day valid in every month, February included. Draws of 4, 1 and 9
    // give day 5, month 2 and year 1999, written below as "1999-02-05".
    const int Day = Random.Random(28) + 1;
    const int Month = Random.Random(12) + 1;
    const int Year = Random.Random(20) + 1990;
    char Date[40];
    std::snprintf(Date, sizeof Date, "%04d-%02d-%02d", Year, Month, Day);
    Cells[5] = Date;
    return Cells;
}

namespace {

struct TWorldPerson {
    const char* First;
    const char* Last;
    const char* City;
    const char* Country;
};

const std::array<TWorldPerson, kWorldCount> kWorldPeople = {{
    {"Łucja", "Wróblewska", "Łódź", "Polska"},
    {"Zbigniew", "Żółkiewski", "Gdańsk", "Polska"},
    {"Yılmaz", "Öztürk", "İstanbul", "Türkiye"},
    {"Şebnem", "Çelik", "İzmir", "Türkiye"},
    {"Ελένη", "Παπαδοπούλου", "Αθήνα", "Ελλάδα"},
    {"Дмитрий", "Иванов", "Москва", "Россия"},
    {"Анна", "Смирнова", "Санкт-Петербург", "Россия"},
    {"محمد", "العلي", "القاهرة", "مصر"},
    {"فاطمة", "الزهراء", "دبي", "الإمارات"},
    {"נועה", "כהן", "תל אביב", "ישראל"},
    {"伟", "王", "北京", "中国"},
    {"丽", "李", "上海", "中国"},
    {"花子", "山田", "東京", "日本"},
    {"健太", "佐藤", "大阪", "日本"},
    {"Émile 🚀", "Lefèvre", "Besançon", "France"},
    {"Sigrún 🌋", "Jónsdóttir", "Reykjavík", "Ísland"},
}};

} // namespace

TCustomerCells DrawWorldCustomer(int Number, TRandom& Random) {
    TCustomerCells Cells = DrawCustomer(Number, Random);
    // DrawCustomer has already used seven draws, so a customer costs eight here, or nine when a
    // person is picked. The number and date cells stay as drawn.
    if (Random.Random(2) == 0) {
        const TWorldPerson& P = kWorldPeople[std::size_t(Random.Random(kWorldCount))];
        Cells[1] = P.First;
        Cells[2] = P.Last;
        Cells[3] = P.City;
        Cells[4] = P.Country;
    }
    return Cells;
}

} // namespace qvt
