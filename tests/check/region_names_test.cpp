#include "check/region_names.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kvor {
namespace {

TEST(RegionName, ListsThePoliticalRegions) {
    const struct {
        std::string_view code;
        std::string_view name;
    } cases[] = {
        // Foreigners by republic or province, and citizens naturalised without a republic's
        // citizenship.
        {"00", "naturalised citizens with no citizenship of a republic"},
        {"01", "foreigners in Bosnia and Herzegovina"},
        {"02", "foreigners in Montenegro"},
        {"03", "foreigners in Croatia"},
        {"04", "foreigners in Macedonia"},
        {"05", "foreigners in Slovenia"},
        {"06", "foreigners in Serbia"},
        {"07", "foreigners in Vojvodina"},
        {"08", "foreigners in Kosovo"},
        {"09", "naturalised citizens with no citizenship of a republic"},
        // Montenegro, every code.
        {"20", ""},
        {"21", "Podgorica, Danilovgrad, Kolasin"},
        {"22", "Bar, Ulcinj"},
        {"23", "Budva, Kotor, Tivat"},
        {"24", "Herceg Novi"},
        {"25", "Cetinje"},
        {"26", "Niksic, Pluzine, Savnik"},
        {"27", "Berane, Rozaje, Plav, Andrijevica"},
        {"28", "Bijelo Polje, Mojkovac"},
        {"29", "Pljevlja, Zabljak"},
        // One of each other republic and province, and the rows that changed.
        {"17", "Sarajevo"},
        {"33", "Zagreb"},
        {"34", "Karlovac, Kordun"},
        {"36", "Rijeka, Pula, Gorski kotar, Istria and the Croatian Littoral"},
        {"45", "Skopje"},
        {"50", "Slovenia"},
        {"71", "Belgrade"},
        {"80", "Novi Sad"},
        {"91", "Pristina"},
        // Codes not given out, and texts that are not two digits.
        {"40", ""},
        {"99", ""},
        {"7", ""},
        {"711", ""},
        {"7x", ""},
        {" 7", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RegionName(c.code), c.name);
    }
}

}  // namespace
}  // namespace kvor
