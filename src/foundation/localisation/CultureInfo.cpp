/*
 * Supplies the month, day and half-day names with which dates are written in a language, and an
 * upper-casing that works from fixed code-point ranges. For looks the language up in a table built
 * once and returns a CultureInfo that points into it; a language without an entry keeps the
 * English names that the class starts with. ToUpper and UpperCase end in the same mapping and
 * differ only in how the Turkish rule for "i" is chosen.
 */
#include "foundation/localisation/CultureInfo.h"

#include <array>
#include <map>

#include "engine/text/Unicode.h"
#include "foundation/localisation/LanguageHelper.h"

namespace kinloom {

namespace {

using Names = engine::DateNames;

// Upper case for the month names the shipped cultures write (Latin, Turkish, Greek, Cyrillic); other
// scripts have no case.
std::string UpperCaseOf(const std::string& text, bool turkish) {
    std::string out;
    out.reserve(text.size());
    // The loop has no increment of its own: Next moves i past the code point it decodes, which may
    // take several bytes.
    for (size_t i = 0; i < text.size();) {
        char32_t c = engine::unicode::Next(text, i);
        // Has to precede the a-z branch, which would turn "i" into a dotless "I". With the Turkish
        // rule "Nisan" becomes "NİSAN", without it "NISAN".
        if (c == U'i' && turkish) c = 0x130;
        else if (c >= U'a' && c <= U'z') c -= 0x20;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;
        else if (c == 0xFF) c = 0x178;
        else if (c == 0x131) c = U'I';
        else if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) c &= ~char32_t{1};
        else if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 0) c -= 1;
        else if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) c -= 0x20;
        else if (c >= 0x430 && c <= 0x44F) c -= 0x20;
        else if (c >= 0x450 && c <= 0x45F) c -= 0x50;
        engine::unicode::Append(out, c);
    }
    return out;
}


// Builds names for languages whose months are a number and a suffix. The long and short month
// lists get the same text: index 2 with the suffix "月" gives "3月" in both.
Names Numbered(const char* monthSuffix, std::array<std::string, 7> days, std::array<std::string, 7> shortDays,
               std::string am, std::string pm) {
    Names n;
    for (int m = 0; m < 12; ++m) n.months[m] = n.monthsShort[m] = std::to_string(m + 1) + monthSuffix;
    n.days = std::move(days);
    n.daysShort = std::move(shortDays);
    n.am = std::move(am);
    n.pm = std::move(pm);
    return n;
}

// The table is built on the first call and not changed afterwards, so the pointers that For takes
// to its entries stay valid while the program runs.
const std::map<Language, Names>& Table() {
    static const std::map<Language, Names> table = [] {
        std::map<Language, Names> t;
        // Entries are filled by position: months, short months, days, short days, morning,
        // afternoon. Day lists start with Sunday, and a swapped list would still compile. Dots are
        // part of the short names, and a name with no shorter form, such as "mars", is repeated
        // whole.
        t[Language::French] = {{"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
                                "octobre", "novembre", "décembre"},
                               {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.",
                                "nov.", "déc."},
                               {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
                               {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."},
                               "AM",
                               "PM"};
        t[Language::German] = {{"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
                                "Oktober", "November", "Dezember"},
                               {"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.",
                                "Dez."},
                               {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
                               {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."},
                               "AM",
                               "PM"};
        t[Language::Spanish] = {{"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
                                 "septiembre", "octubre", "noviembre", "diciembre"},
                                {"ene.", "feb.", "mar.", "abr.", "may.", "jun.", "jul.", "ago.", "sept.", "oct.",
                                 "nov.", "dic."},
                                {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"},
                                {"dom.", "lun.", "mar.", "mié.", "jue.", "vie.", "sáb."},
                                "a. m.",
                                "p. m."};
        t[Language::Italian] = {{"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto",
                                 "settembre", "ottobre", "novembre", "dicembre"},
                                {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"},
                                {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"},
                                {"dom", "lun", "mar", "mer", "gio", "ven", "sab"},
                                "AM",
                                "PM"};
        t[Language::Portuguese] = {{"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto",
                                    "setembro", "outubro", "novembro", "dezembro"},
                                   {"jan.", "fev.", "mar.", "abr.", "mai.", "jun.", "jul.", "ago.", "set.", "out.",
                                    "nov.", "dez."},
                                   {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                    "sexta-feira", "sábado"},
                                   {"dom.", "seg.", "ter.", "qua.", "qui.", "sex.", "sáb."},
                                   "AM",
                                   "PM"};
        t[Language::Russian] = {{"январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август",
                                 "сентябрь", "октябрь", "ноябрь", "декабрь"},
                                {"янв.", "февр.", "март", "апр.", "май", "июнь", "июль", "авг.", "сент.", "окт.",
                                 "нояб.", "дек."},
                                {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"},
                                {"вс", "пн", "вт", "ср", "чт", "пт", "сб"},
                                "AM",
                                "PM"};
        t[Language::Turkish] = {{"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül",
                                 "Ekim", "Kasım", "Aralık"},
                                {"Oca", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"},
                                {"Pazar", "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi"},
                                {"Paz", "Pzt", "Sal", "Çar", "Per", "Cum", "Cmt"},
                                "ÖÖ",
                                "ÖS"};
        // Both short lists are left empty here and filled from the full names below, so
        // abbreviated and full dates read the same.
        Names arabic{{"يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو", "يوليو", "أغسطس", "سبتمبر", "أكتوبر",
                      "نوفمبر", "ديسمبر"},
                     {},
                     {"الأحد", "الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت"},
                     {},
                     "ص",
                     "م"};
        arabic.monthsShort = arabic.months;
        arabic.daysShort = arabic.days;
        t[Language::Arabic] = arabic;
        t[Language::Thai] = {{"มกราคม", "กุมภาพันธ์", "มีนาคม", "เมษายน", "พฤษภาคม", "มิถุนายน", "กรกฎาคม",
                              "สิงหาคม", "กันยายน", "ตุลาคม", "พฤศจิกายน", "ธันวาคม"},
                             {"ม.ค.", "ก.พ.", "มี.ค.", "เม.ย.", "พ.ค.", "มิ.ย.", "ก.ค.", "ส.ค.", "ก.ย.", "ต.ค.",
                              "พ.ย.", "ธ.ค."},
                             {"วันอาทิตย์", "วันจันทร์", "วันอังคาร", "วันพุธ", "วันพฤหัสบดี", "วันศุกร์",
                              "วันเสาร์"},
                             {"อา.", "จ.", "อ.", "พ.", "พฤ.", "ศ.", "ส."},
                             "ก่อนเที่ยง",
                             "หลังเที่ยง"};
        t[Language::Hebrew] = {{"ינואר", "פברואר", "מרץ", "אפריל", "מאי", "יוני", "יולי", "אוגוסט", "ספטמבר",
                                "אוקטובר", "נובמבר", "דצמבר"},
                               {"ינו׳", "פבר׳", "מרץ", "אפר׳", "מאי", "יוני", "יולי", "אוג׳", "ספט׳", "אוק׳", "נוב׳",
                                "דצמ׳"},
                               {"יום ראשון", "יום שני", "יום שלישי", "יום רביעי", "יום חמישי", "יום שישי",
                                "יום שבת"},
                               {"יום א׳", "יום ב׳", "יום ג׳", "יום ד׳", "יום ה׳", "יום ו׳", "שבת"},
                               "לפנה״צ",
                               "אחה״צ"};
        t[Language::Hindi] = {{"जनवरी", "फ़रवरी", "मार्च", "अप्रैल", "मई", "जून", "जुलाई", "अगस्त", "सितंबर",
                               "अक्तूबर", "नवंबर", "दिसंबर"},
                              {"जन॰", "फ़र॰", "मार्च", "अप्रैल", "मई", "जून", "जुल॰", "अग॰", "सित॰", "अक्तू॰", "नव॰",
                               "दिस॰"},
                              {"रविवार", "सोमवार", "मंगलवार", "बुधवार", "गुरुवार", "शुक्रवार", "शनिवार"},
                              {"रवि", "सोम", "मंगल", "बुध", "गुरु", "शुक्र", "शनि"},
                              "पूर्वाह्न",
                              "अपराह्न"};
        t[Language::Japanese] = Numbered("月", {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"},
                                         {"日", "月", "火", "水", "木", "金", "土"}, "午前", "午後");
        t[Language::Korean] = Numbered("월", {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"},
                                       {"일", "월", "화", "수", "목", "금", "토"}, "오전", "오후");
        Names chinese = Numbered("月", {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"},
                                 {"周日", "周一", "周二", "周三", "周四", "周五", "周六"}, "上午", "下午");
        // Replaces only the long months with written-out numerals; the short ones keep the digits
        // from Numbered, so March is "三月" in full and "3月" in short.
        chinese.months = {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
        // The general, simplified and traditional keys each get a copy of the same names, written
        // in simplified characters.
        t[Language::Chinese] = t[Language::ChineseSimplified] = t[Language::ChineseTraditional] = chinese;
        return t;
    }();
    return table;
}

}  // namespace

CultureInfo CultureInfo::For(Language language) {
    CultureInfo culture;
    culture.Name = LanguageHelper::GetCultureName(language);
    auto it = Table().find(language);
    // Only the pointer is stored, so copies of a CultureInfo share one set of names.
    if (it != Table().end()) culture.names_ = &it->second;
    return culture;
}

// The culture name decides the rule: any name beginning with "tr" gets the dotted capital, and an
// empty one does not.
std::string CultureInfo::ToUpper(const std::string& text) const { return UpperCaseOf(text, Name.starts_with("tr")); }

std::string CultureInfo::UpperCase(const std::string& text, bool turkish) { return UpperCaseOf(text, turkish); }

}  // namespace kinloom
