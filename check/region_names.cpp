#include "check/region_names.h"

#include <array>
#include <cstddef>

namespace kvor {
namespace {

// Indexed by the code 00..99. Codes 60..69 stood for temporary residence and never pass the
// check; codes left empty were not given out (20, for one, is not in use).
constexpr std::array<std::string_view, 100> MakeRegionNames() {
    std::array<std::string_view, 100> names{};
    // 01..08: foreigners, by the republic or province where they were registered; 00 and 09:
    // citizens of the federation naturalised without the citizenship of a republic.
    names[0] = "naturalised citizens with no citizenship of a republic";
    names[1] = "foreigners in Bosnia and Herzegovina";
    names[2] = "foreigners in Montenegro";
    names[3] = "foreigners in Croatia";
    names[4] = "foreigners in Macedonia";
    names[5] = "foreigners in Slovenia";
    names[6] = "foreigners in Serbia";
    names[7] = "foreigners in Vojvodina";
    names[8] = "foreigners in Kosovo";
    names[9] = names[0];
    // 10..19: Bosnia and Herzegovina.
    names[10] = "Banja Luka";
    names[11] = "Bihac";
    names[12] = "Doboj";
    names[13] = "Gorazde";
    names[14] = "Livno";
    names[15] = "Mostar";
    names[16] = "Prijedor";
    names[17] = "Sarajevo";
    names[18] = "Tuzla";
    names[19] = "Zenica";
    // 20..29: Montenegro.
    names[21] = "Podgorica, Danilovgrad, Kolasin";
    names[22] = "Bar, Ulcinj";
    names[23] = "Budva, Kotor, Tivat";
    names[24] = "Herceg Novi";
    names[25] = "Cetinje";
    names[26] = "Niksic, Pluzine, Savnik";
    names[27] = "Berane, Rozaje, Plav, Andrijevica";
    names[28] = "Bijelo Polje, Mojkovac";
    names[29] = "Pljevlja, Zabljak";
    // 30..39: Croatia.
    names[30] = "Osijek, Slavonia";
    names[31] = "Bjelovar, Virovitica, Koprivnica, Pakrac, Podravina";
    names[32] = "Varazdin, Medimurje";
    names[33] = "Zagreb";
    names[34] = "Karlovac, Kordun";
    names[35] = "Gospic, Lika";
    names[36] = "Rijeka, Pula, Gorski kotar, Istria and the Croatian Littoral";
    names[37] = "Sisak, Banovina";
    names[38] = "Split, Zadar, Dubrovnik, Dalmatia";
    names[39] = "Croatia, other";
    // 40..49: Macedonia.
    names[41] = "Bitola";
    names[42] = "Kumanovo";
    names[43] = "Ohrid";
    names[44] = "Prilep";
    names[45] = "Skopje";
    names[46] = "Strumica";
    names[47] = "Tetovo";
    names[48] = "Veles";
    names[49] = "Stip";
    // 50..59: Slovenia.
    names[50] = "Slovenia";
    // 70..79: Serbia without the provinces.
    names[71] = "Belgrade";
    names[72] = "Kragujevac, Sumadija and Pomoravlje";
    names[73] = "Nis";
    names[74] = "Leskovac, Vranje, South Morava";
    names[75] = "Zajecar";
    names[76] = "Smederevo, Pozarevac, Podunavlje and Branicevo";
    names[77] = "Sabac, Valjevo, Macva and Kolubara";
    names[78] = "Cacak, Kraljevo, Krusevac";
    names[79] = "Uzice";
    // 80..89: Vojvodina.
    names[80] = "Novi Sad";
    names[81] = "Sombor";
    names[82] = "Subotica";
    names[84] = "Kikinda";
    names[85] = "Zrenjanin";
    names[86] = "Pancevo";
    names[87] = "Vrsac";
    names[88] = "Ruma";
    names[89] = "Sremska Mitrovica";
    // 90..99: Kosovo.
    names[91] = "Pristina";
    names[92] = "Kosovska Mitrovica";
    names[93] = "Pec";
    names[94] = "Djakovica";
    names[95] = "Prizren";
    names[96] = "Gnjilane, Kosovsko Pomoravlje";
    return names;
}

constexpr std::array<std::string_view, 100> kRegionNames = MakeRegionNames();

constexpr bool IsDigit(char c) noexcept {
    return static_cast<unsigned char>(c) - unsigned{'0'} < 10;
}

}  // namespace

std::string_view RegionName(std::string_view code) noexcept {
    if (code.size() != 2 || !IsDigit(code[0]) || !IsDigit(code[1])) {
        return {};
    }
    return kRegionNames[static_cast<std::size_t>((code[0] - '0') * 10 + (code[1] - '0'))];
}

}  // namespace kvor
