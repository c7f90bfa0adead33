// The list window as a person uses it, written once and run against the backend that the test
// is built with (Qt on Linux, Win32 under Wine): each operation on small lists written by the
// story, the questions and errors it asks and shows, a cancelled run, the keyboard, dropped
// files and the names that screen readers hear. The file dialog, the message boxes and the
// system's opener answer through the application's seams.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/kvor-lists/Lists.h"
#include "lists/xlsx/table_writer.h"
#include "platform/forms/application.h"
#include "tests/lists/sample_numbers.h"
#include "tests/windows-behaviour/behaviour.h"

namespace kvor::behaviour {
namespace {

using forms::MessageAnswer;
using forms::MessageKind;
using test_support::MakeNumberText;

// The last field of each number is what keeps the four apart from one another in kind: 1 and 100
// for the two named men, 501 and 600 for the two named women. The stories build overlaps and
// repeats out of these four, so changing one changes which lists share a number.
const std::string kMan1990 = MakeNumberText({1, 1, 1990, 71, 1});
const std::string kWoman1985 = MakeNumberText({15, 6, 1985, 71, 501});
const std::string kMan1950 = MakeNumberText({3, 3, 1950, 80, 100});
const std::string kWoman2000 = MakeNumberText({1, 1, 2000, 10, 600});

// One number a line, each line ended by CR LF.
std::string ListOf(const std::vector<std::string>& numbers) {
    // An empty vector gives an empty text, and the last number gets its CR LF like the rest, so a
    // list of two numbers has two line ends and no unfinished line.
    std::string text;
    for (const std::string& number : numbers) {
        text += number + "\r\n";
    }
    return text;
}

// A list long enough that a run is still reading it when Prekini is pressed; made once.
const std::string& LongList() {
    // A local static is built at the first call and kept, so the stories that write Velika.txt
    // share one text. Building it here and not at namespace scope spares a run that never asks for
    // the table, such as one filtered to the screen reader test.
    static const std::string text = [] {
        // The count has to outlast the steps between starting a run and stopping it. If a faster
        // reader finished first, the expectations that Prekini is visible and that the summary
        // says "Prekinuto." would fail, and this is the number to raise.
        const auto fields = test_support::RandomValidFields(2'000'000);
        std::string made;
        // Each line takes 15 bytes, 13 digits and the CR LF, so 2,000,000 numbers need 30,000,000
        // bytes. Reserving them at once keeps the loop from moving a growing text again and again.
        made.reserve(fields.size() * 15);
        for (const auto& number : fields) {
            made += MakeNumberText(number) + "\r\n";
        }
        return made;
    }();
    return text;
}

// What the summary says before the first run.
const std::string kHint = "Izaberite operaciju i listu, pa Pokreni.";

// Twelve numbers that fail their check digit: more than the summary shows one by one.
const std::vector<std::string> kWrongNumbers = [] {
    // Filled by a lambda that is called on the spot, so the vector can stay const. The days 1 to
    // 12 make the twelve numbers differ from one another; the other fields stay the same.
    std::vector<std::string> numbers;
    for (int day = 1; day <= 12; ++day) {
        std::string number = MakeNumberText({day, 3, 1970, 71, 200});
        // Raising the last digit by one, with 9 going round to 0, always gives a different digit:
        // a final 6 becomes 7, a final 9 becomes 0. The other digits stay valid, so the summary
        // gives the check digit as the reason and not, say, the date.
        number.back() = number.back() == '9' ? '0' : static_cast<char>(number.back() + 1);
        numbers.push_back(number);
    }
    return numbers;
}();

// The memo after Provera of kWrongNumbers, line by line.
std::string WrongNumbersSummary() {
    // The story compares the whole memo with this text, so blank lines, the final line end and the
    // order of the lines all count. The counts of 12 stand here as words and have to follow the
    // size of kWrongNumbers.
    std::string text =
        "Rezultat: Pogresni - provera.xlsx\n\nLista \"Pogresni.txt\": 12 unosa, 12 "
        "neispravnih\nNeispravni: 12\n";
    // The summary is expected to show ten numbers and only count the rest, so 12 wrong ones leave
    // the 2 of the closing line. With ten or fewer there would be nothing left to count, and the
    // story would no longer reach that line.
    for (int line = 1; line <= 10; ++line) {
        // Rows are counted from 1 and the vector from 0: "red 1" goes with kWrongNumbers[0] and
        // "red 10" with kWrongNumbers[9]. The list has no header, so the row is also the number's
        // place in the file.
        text +=
            "red " + std::to_string(line) + ": " + kWrongNumbers[line - 1] + " (kontrolna cifra)\n";
    }
    return text + "... i jos 2\n";
}

// The bytes of a workbook with the sheet "Spisak": names, then numbers, under a header.
std::string WorkbookOf(const std::vector<std::string>& numbers) {
    // The workbook is made under one fixed name outside the story's own folder, read back and
    // removed. The story then writes the bytes itself under the name that it wants, and calls made
    // one after the other don't meet each other's file.
    const auto path = std::filesystem::temp_directory_path() / "kvor-lists-behaviour.xlsx";
    {
        // The inner block ends the writer's life before the file is opened for reading. Read any
        // earlier, the bytes could be those of a workbook not yet finished.
        xlsx::TableWriter writer(path.string(), "Spisak", {"Ime", "KVOR"});
        for (const std::string& number : numbers) {
            // Every row has the same name, so only the second column differs from row to row. The
            // views point into the literal and into the caller's vector, both of which outlive the
            // call.
            writer.AddRow({std::string_view("Pera"), std::string_view(number)});
        }
        writer.Close();
    }
    std::ifstream file(path, std::ios::binary);
    // The empty braces make a default iterator, which stands for the end of the stream, so the
    // string takes every byte from the start of the file to its end.
    std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // Windows refuses to delete a file that an ordinary stream still holds open, so the close has
    // to come before the remove, which throws when it fails.
    file.close();
    std::filesystem::remove(path);
    return bytes;
}

// The bytes of a workbook of the Excel reader's tests (tests/xlsx/make_workbooks.py).
std::string Fixture(const std::string& name) {
    // Binary mode keeps Windows from changing line ends inside the zip data. A fixture that can't
    // be opened gives an empty string and no error here; the failure then shows in the stories
    // that use the workbook.
    std::ifstream file(std::filesystem::path(KVOR_XLSX_FIXTURES) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Notes on the first sheet, "Napomene" ("Spisak radnika", "mart" / "Dopunjen u aprilu"); the
// list on the second, "Spisak": Ime, JMBG, one number twice.
const std::string kNotesFirst = Fixture("notes-first.xlsx");
// Written out and not built from fields, because it has to match what the fixture holds. The story
// expects it in the summary followed by ": 2 puta", so a fixture made anew with another repeated
// number needs this line changed too.
const std::string kNotesFirstRepeated = "0101990710016";

// The result takes its name from the first list, so a run on Radnici.txt gives "Radnici -
// unija.xlsx" even when Novi.txt is the second. Stories that put Novi.txt first expect "Novi - "
// instead.
const std::string kFirst = "Radnici.txt";
const std::string kSecond = "Novi.txt";
// A name outside ASCII has to come through the file dialog, the summary, the result's file name
// and the opener unchanged; the story of duplicates checks it in each of these places.
const std::string kCyrillic = "Радници.txt";

// One row drives one generated story. The item is chosen in the drop-down list and also names the
// story, the word goes into the expected file name, and two_lists decides which controls are
// enabled and where the focus goes.
struct OperationCase {
    const char* item;  // as the drop-down list shows it
    const char* word;  // in the result's file name
    bool two_lists;
};

// The items are spelled as in the starting story's ExpectItems, which lists them on its own. An
// operation added to the window needs a row here and an entry there.
const OperationCase kOperations[] = {
    {"Provera", "provera", false},
    {"Duplikati", "duplikati", false},
    {"Dvostruki unos", "dvostruki unos", true},
    {"Unija", "unija", true},
    {"Presek", "presek", true},
    {"Razlika", "razlika", true},
    {"Statistika", "statistika", false},
};

// Writes both lists, chooses the operation and its lists through the file dialog, runs it with
// Enter and waits for the summary.
std::vector<Action> RunOperation(const OperationCase& operation) {
    // For Dvostruki unos this gives "Radnici - dvostruki unos.xlsx": the first list's name without
    // its extension, then the word in small letters with its blank kept.
    const std::string result = std::string("Radnici - ") + operation.word + ".xlsx";
    // The lists are chosen so that each operation has something to find. The first holds kMan1990
    // twice, both hold kWoman1985 and kMan1950, and each has a number that the other lacks:
    // kMan1990 in the first, kWoman2000 in the second. The operation is chosen before the files,
    // because it decides whether the second list can be filled at all.
    std::vector<Action> actions = {
        WriteFile(kFirst, ListOf({kMan1990, kWoman1985, kMan1950, kMan1990})),
        WriteFile(kSecond, ListOf({kWoman1985, kWoman2000, kMan1950})),
        Choose("COperation", operation.item),
        ExpectEnabled("EList2", operation.two_lists),
        ExpectEnabled("BList2", operation.two_lists),
        AnswerFileDialog(kFolder + kFirst),
        Click("BList"),
        ExpectText("EList", kFolder + kFirst),
        // The focus goes on to what is wanted next: the second list, else Pokreni.
        ExpectFocus(operation.two_lists ? "BList2" : "BRun"),
    };
    // The focus already stands on BList2, so Enter presses that button and opens the dialog
    // without a click. The dialog's answer is given beforehand, since the dialog opens and is
    // answered within the key press.
    if (operation.two_lists) {
        actions.push_back(AnswerFileDialog(kFolder + kSecond));
        actions.push_back(Press(Key::kEnter));
        actions.push_back(ExpectText("EList2", kFolder + kSecond));
        actions.push_back(ExpectFocus("BRun"));
    }
    // Both paths arrive here with the focus on BRun, so one Enter starts the run with one list or
    // with two.
    actions.push_back(Press(Key::kEnter));
    // The run goes on beside the window, so this step waits while the expectations after it look
    // at once. Put before it, they would see the state of a run still going: Pokreni disabled,
    // Prekini and the progress bar visible.
    actions.push_back(WaitForText("MSummary", "Rezultat: " + result));
    actions.push_back(ExpectNoMessage());
    actions.push_back(ExpectEnabled("BRun", true));
    actions.push_back(ExpectVisible("BCancel", false));
    actions.push_back(ExpectVisible("ProgressBar", false));
    // The second list is written for every operation, so it belongs among the expected files even
    // where the operation never reads it.
    std::vector<std::string> files = {kFirst, kSecond, result};
    // Turning the word into a std::string makes this a comparison of text; two char pointers would
    // be compared by address. Statistika alone writes a second file, the HTML report, and shows
    // the button that opens it.
    if (std::string(operation.word) == "statistika") {
        files.push_back("Radnici - statistika.html");
        actions.push_back(ExpectVisible("BHtml", true));
        actions.push_back(Click("BHtml"));
        actions.push_back(ExpectOpened(kFolder + std::string("Radnici - statistika.html")));
    } else {
        actions.push_back(ExpectVisible("BHtml", false));
    }
    // The expected files are the whole content of the folder, which is how a stray or half-written
    // file would be noticed. The other stories rely on the same when they expect no file after an
    // error or a cancelled run.
    actions.push_back(ExpectFiles(files));
    actions.push_back(Click("BOpen"));
    actions.push_back(ExpectOpened(kFolder + result));
    actions.push_back(Click("BOpenFolder"));
    actions.push_back(ExpectOpened(kWorkingFolder));
    return actions;
}

// Each story is a name and a list of steps carried out in order on a fresh window. Answers to
// dialogs and questions are set before the step that brings them up: AnswerFileDialog comes before
// the click on BList, and AnswerQuestions before the run that asks. In the story of the existing
// result the first run has no such answer and counts as No, so the old file keeps its content;
// only after kYes is it replaced.
std::vector<Behaviour> ListsWindowBehaviour() {
    // Some data is shaped to tell a right result from a near miss. In Dvostruki.csv both JMBG
    // columns hold valid numbers, but only the last repeats one: the column at position 1 has
    // kMan1990 and kWoman1985, the one at position 2 has kMan1950 twice. ChooseAt counts from 0,
    // so 2 is the last column, and "Duplikati: 1" can't come from the other. In Imena.csv no
    // column holds numbers, so none is chosen, and Provera of Prezime lists "Peric" as an entry.
    std::vector<Behaviour> stories = {
        {"starts on Provera, the second list, the drop-downs and Prekini put away",
         {ExpectFocus("COperation"), ExpectText("COperation", "Provera"),
          ExpectItems("COperation", {"Provera", "Duplikati", "Dvostruki unos", "Unija", "Presek",
                                     "Razlika", "Statistika"}),
          ExpectEnabled("EList2", false), ExpectEnabled("BList2", false),
          ExpectVisible("CSheet", false), ExpectVisible("CColumn", false),
          ExpectVisible("BCancel", false), ExpectVisible("ProgressBar", false),
          ExpectVisible("BHtml", false), ExpectEnabled("BOpen", false),
          ExpectEnabled("BOpenFolder", false), WaitForText("MSummary", kHint)}},
        {"duplicates of a list with a Cyrillic name: its duplicate in the summary, the result "
         "beside it",
         {WriteFile(kCyrillic, ListOf({kMan1990, kWoman1985, kMan1990})),
          Choose("COperation", "Duplikati"), AnswerFileDialog(kFolder + kCyrillic), Click("BList"),
          Click("BRun"), WaitForText("MSummary", "Rezultat: Радници - duplikati.xlsx"),
          ExpectNoMessage(), WaitForText("MSummary", kMan1990),
          ExpectFiles({kCyrillic, "Радници - duplikati.xlsx"}), Click("BOpen"),
          ExpectOpened(kFolder + std::string("Радници - duplikati.xlsx"))}},
        {"no list: a message, nothing runs",
         {Click("BRun"), ExpectMessage(MessageKind::kError, "Izaberite listu."), ExpectFiles({}),
          ExpectEnabled("BRun", true)}},
        {"an operation of two lists with one: a message, nothing runs",
         {WriteFile(kFirst, ListOf({kMan1990})), Choose("COperation", "Unija"),
          AnswerFileDialog(kFolder + kFirst), Click("BList"), Click("BRun"),
          ExpectMessage(MessageKind::kError, "Izaberite drugu listu."), ExpectFiles({kFirst})}},
        {"an existing result: asked, No keeps it and runs nothing, Yes replaces it",
         {WriteFile(kFirst, ListOf({kMan1990, kMan1990})),
          WriteFile("Radnici - duplikati.xlsx", "old"), Choose("COperation", "Duplikati"),
          AnswerFileDialog(kFolder + kFirst), Click("BList"), Click("BRun"),
          ExpectMessage(MessageKind::kQuestion,
                        "Datoteka \"Radnici - duplikati.xlsx\" vec postoji. Zameniti je?"),
          ExpectFile("Radnici - duplikati.xlsx", "old"), WaitForText("MSummary", kHint),
          ExpectEnabled("BRun", true), AnswerQuestions(MessageAnswer::kYes), Click("BRun"),
          WaitForText("MSummary", "Rezultat: Radnici - duplikati.xlsx"),
          ExpectFiles({kFirst, "Radnici - duplikati.xlsx"})}},
        {"Prekini stops a run: the inputs come back, no file is left",
         {WriteFile("Velika.txt", LongList()), Choose("COperation", "Duplikati"),
          AnswerFileDialog(kFolder + std::string("Velika.txt")), Click("BList"), Click("BRun"),
          ExpectVisible("BCancel", true), ExpectEnabled("BRun", false),
          ExpectEnabled("EList", false), ExpectEnabled("COperation", false),
          ExpectVisible("ProgressBar", true), Click("BCancel"),
          WaitForText("MSummary", "Prekinuto."), ExpectNoMessage(), ExpectFiles({"Velika.txt"}),
          ExpectVisible("BCancel", false), ExpectEnabled("BRun", true),
          ExpectEnabled("EList", true), ExpectEnabled("BOpen", false)}},
        {"closing the window while it runs stops the run, and no file is left",
         {WriteFile("Velika.txt", LongList()), Choose("COperation", "Duplikati"),
          AnswerFileDialog(kFolder + std::string("Velika.txt")), Click("BList"), Click("BRun"),
          ExpectVisible("BCancel", true), Press(Key::kEscape), ExpectShown("", false),
          WaitForText("MSummary", "Prekinuto."), ExpectNoMessage(), ExpectFiles({"Velika.txt"})}},
        {"a CSV list without numbers: the error names the file, no result; its columns are "
         "offered, and one chosen is read",
         {WriteFile("Imena.csv", "Ime;Prezime\r\nPera;Peric\r\n"), Choose("COperation", "Provera"),
          Type("EList", kFolder + std::string("Imena.csv")), Press(Key::kEnter),
          ExpectMessage(MessageKind::kError, "Imena.csv"),
          ExpectMessage(MessageKind::kError, " rows); izaberite kolonu."),
          ExpectFiles({"Imena.csv"}), ExpectEnabled("BRun", true), ExpectVisible("CColumn", true),
          ExpectItems("CColumn", {"Ime", "Prezime"}), ExpectText("CColumn", ""),
          Choose("CColumn", "Prezime"), Press(Key::kEnter),
          WaitForText("MSummary", "Rezultat: Imena - provera.xlsx"),
          WaitForText("MSummary", "Peric")}},
        {"notes on a workbook's first sheet: the sheet of its list is found, shown and read",
         {WriteFile("Prvi.xlsx", kNotesFirst), Choose("COperation", "Duplikati"),
          AnswerFileDialog(kFolder + std::string("Prvi.xlsx")), Click("BList"), ExpectNoMessage(),
          ExpectItems("CSheet", {"Napomene", "Spisak"}), ExpectText("CSheet", "Spisak"),
          ExpectItems("CColumn", {"Ime", "JMBG"}), ExpectText("CColumn", "JMBG"), Click("BRun"),
          WaitForText("MSummary", "Rezultat: Prvi - duplikati.xlsx"), ExpectNoMessage(),
          WaitForText("MSummary", kNotesFirstRepeated + ": 2 puta")}},
        {"a sheet without numbers chosen: the sheets and its columns stay, the message in the "
         "window's words; its column chosen is read, and the list's sheet chosen again",
         {WriteFile("Prvi.xlsx", kNotesFirst),
          AnswerFileDialog(kFolder + std::string("Prvi.xlsx")),
          Click("BList"),
          Choose("CSheet", "Napomene"),
          ExpectMessage(MessageKind::kError, "Prvi.xlsx\" has no column of numbers"),
          ExpectMessage(MessageKind::kError, " rows); izaberite kolonu."),
          ExpectVisible("CSheet", true),
          ExpectItems("CSheet", {"Napomene", "Spisak"}),
          ExpectText("CSheet", "Napomene"),
          ExpectVisible("CColumn", true),
          ExpectItems("CColumn", {"Spisak radnika", "mart"}),
          ExpectText("CColumn", ""),
          Choose("CColumn", "Spisak radnika"),
          Click("BRun"),
          WaitForText("MSummary", "Rezultat: Prvi - provera.xlsx"),
          WaitForText("MSummary", "Dopunjen u aprilu"),
          Choose("CSheet", "Spisak"),
          ExpectText("CColumn", "JMBG"),
          AnswerQuestions(MessageAnswer::kYes),
          Click("BRun"),
          WaitForText("MSummary", "Rezultat: Prvi - provera.xlsx"),
          WaitForText("MSummary", "Neispravni: 0")}},
        {"two columns named alike: the one chosen is read",
         {WriteFile("Dvostruki.csv", "Ime;JMBG;JMBG\r\nPera;" + kMan1990 + ";" + kMan1950 +
                                         "\r\nMika;" + kWoman1985 + ";" + kMan1950 + "\r\n"),
          Choose("COperation", "Duplikati"),
          AnswerFileDialog(kFolder + std::string("Dvostruki.csv")), Click("BList"),
          ExpectItems("CColumn", {"Ime", "JMBG", "JMBG"}), ChooseAt("CColumn", 2), Click("BRun"),
          WaitForText("MSummary", "Rezultat: Dvostruki - duplikati.xlsx"),
          WaitForText("MSummary", "Duplikati: 1"), WaitForText("MSummary", kMan1950 + ": 2 puta")}},
        {"a damaged workbook chosen: the error names the file",
         {WriteFile("Pokvaren.xlsx", "PK\x03\x04 not a workbook"),
          AnswerFileDialog(kFolder + std::string("Pokvaren.xlsx")), Click("BList"),
          ExpectMessage(MessageKind::kError, "Pokvaren.xlsx"), ExpectFiles({"Pokvaren.xlsx"})}},
        {"a typed list that does not exist: Enter gives the error naming it, no file",
         {Type("EList", kFolder + std::string("Nema.txt")), Press(Key::kEnter),
          ExpectMessage(MessageKind::kError, "Nema.txt"), ExpectFiles({}),
          ExpectEnabled("BRun", true)}},
        {"a CSV list shows its columns, the one found chosen",
         {WriteFile("Radnici.csv",
                    "Ime;KVOR\r\nPera;" + kMan1990 + "\r\nMika;" + kMan1950 + "\r\n"),
          AnswerFileDialog(kFolder + std::string("Radnici.csv")), Click("BList"), ExpectNoMessage(),
          ExpectVisible("CColumn", true), ExpectItems("CColumn", {"Ime", "KVOR"}),
          ExpectText("CColumn", "KVOR"), ExpectVisible("CSheet", false)}},
        {"a workbook shows its sheet and columns, and its duplicates are found",
         {WriteFile("Zaposleni.xlsx", WorkbookOf({kMan1990, kWoman1985, kMan1990})),
          Choose("COperation", "Duplikati"),
          AnswerFileDialog(kFolder + std::string("Zaposleni.xlsx")), Click("BList"),
          ExpectNoMessage(), ExpectVisible("CSheet", true), ExpectItems("CSheet", {"Spisak"}),
          ExpectText("CSheet", "Spisak"), ExpectItems("CColumn", {"Ime", "KVOR"}),
          ExpectText("CColumn", "KVOR"), Click("BRun"),
          WaitForText("MSummary", "Rezultat: Zaposleni - duplikati.xlsx"), ExpectNoMessage(),
          WaitForText("MSummary", kMan1990),
          ExpectFiles({"Zaposleni.xlsx", "Zaposleni - duplikati.xlsx"})}},
        {"an operation of one list: a dropped file replaces the list, the second stays empty",
         {WriteFile(kFirst, ListOf({kMan1990})), WriteFile(kSecond, ListOf({kWoman1985})),
          DropFiles({kFolder + kFirst}), ExpectText("EList", kFolder + kFirst),
          ExpectText("EList2", ""), ExpectFocus("BRun"), DropFiles({kFolder + kSecond}),
          ExpectText("EList", kFolder + kSecond), ExpectText("EList2", ""),
          DropFiles({kFolder + kFirst, kFolder + kSecond}), ExpectText("EList", kFolder + kFirst),
          ExpectText("EList2", ""),
          ExpectText("MSummary",
                     "Operacija uzima jednu listu: ostale prevucene datoteke su izostavljene.\n" +
                         kHint + "\n"),
          ExpectNoMessage()}},
        {"an operation of two lists: one drop fills the first list, the next the second; files "
         "dropped at once fill both, and those beyond are left out",
         {WriteFile(kFirst, ListOf({kMan1990})),
          WriteFile(kSecond, ListOf({kWoman1985})),
          WriteFile(kCyrillic, ListOf({kMan1950})),
          Choose("COperation", "Presek"),
          DropFiles({kFolder + kFirst}),
          ExpectText("EList", kFolder + kFirst),
          ExpectText("EList2", ""),
          ExpectFocus("BList2"),
          DropFiles({kFolder + kSecond}),
          ExpectText("EList", kFolder + kFirst),
          ExpectText("EList2", kFolder + kSecond),
          ExpectFocus("BRun"),
          DropFiles({kFolder + kCyrillic}),
          ExpectText("EList", kFolder + kFirst),
          ExpectText("EList2", kFolder + kCyrillic),
          DropFiles({kFolder + kSecond, kFolder + kFirst, kFolder + kCyrillic}),
          ExpectText("EList", kFolder + kSecond),
          ExpectText("EList2", kFolder + kFirst),
          WaitForText("MSummary",
                      "Operacija uzima dve liste: ostale prevucene datoteke su "
                      "izostavljene."),
          Press(Key::kEnter),
          WaitForText("MSummary", "Rezultat: Novi - presek.xlsx"),
          ExpectNoMessage()}},
        {"a new choice puts away the old result: its summary, Otvori, Otvori folder, HTML "
         "izvestaj and the pyramid",
         {WriteFile(kFirst, ListOf({kMan1990, kWoman1985})),
          WriteFile(kSecond, ListOf({kMan1950})),
          AnswerQuestions(MessageAnswer::kYes),
          Choose("COperation", "Statistika"),
          AnswerFileDialog(kFolder + kFirst),
          Click("BList"),
          Press(Key::kEnter),
          WaitForText("MSummary", "Rezultat: Radnici - statistika.xlsx"),
          ExpectVisible("BHtml", true),
          ExpectEnabled("BOpen", true),
          Choose("COperation", "Duplikati"),
          ExpectText("MSummary", kHint + "\n"),
          ExpectVisible("BHtml", false),
          ExpectEnabled("BOpen", false),
          ExpectEnabled("BOpenFolder", false),
          Press(Key::kEnter),
          WaitForText("MSummary", "Rezultat: Radnici - duplikati.xlsx"),
          ExpectEnabled("BOpenFolder", true),
          AnswerFileDialog(kFolder + kSecond),
          Click("BList"),
          ExpectText("MSummary", kHint + "\n"),
          ExpectEnabled("BOpen", false),
          ExpectEnabled("BOpenFolder", false),
          DropFiles({kFolder + kFirst}),
          Press(Key::kEnter),
          WaitForText("MSummary", "Rezultat: Radnici - duplikati.xlsx"),
          ExpectEnabled("BOpen", true),
          DropFiles({kFolder + kSecond}),
          ExpectText("MSummary", kHint + "\n"),
          ExpectEnabled("BOpen", false)}},
        {"a long result: the result file's line comes first, where it is seen, then the "
         "summary in the window's words",
         {WriteFile("Pogresni.txt", ListOf(kWrongNumbers)),
          AnswerFileDialog(kFolder + std::string("Pogresni.txt")), Click("BList"),
          Press(Key::kEnter), WaitForText("MSummary", "Rezultat: Pogresni - provera.xlsx"),
          ExpectText("MSummary", WrongNumbersSummary())}},
        {"Alt and a label's letter goes to its control where it takes the focus, Alt and a "
         "button's letter presses it",
         {WriteFile("Zaposleni.xlsx", WorkbookOf({kMan1990, kWoman1985, kMan1990})),
          PressMnemonic('l'),
          ExpectFocus("EList"),
          PressMnemonic('e'),
          ExpectFocus("COperation"),
          PressMnemonic('d'),
          ExpectFocus("COperation"),
          PressMnemonic('p'),
          ExpectMessage(MessageKind::kError, "Izaberite listu."),
          Choose("COperation", "Presek"),
          PressMnemonic('d'),
          ExpectFocus("EList2"),
          AnswerFileDialog(kFolder + std::string("Zaposleni.xlsx")),
          Click("BList"),
          PressMnemonic('i'),
          ExpectFocus("CSheet"),
          PressMnemonic('k'),
          ExpectFocus("CColumn"),
          Click("BList2"),
          PressMnemonic('s'),
          ExpectFocus("CSheet2"),
          PressMnemonic('n'),
          ExpectFocus("CColumn2"),
          Choose("COperation", "Statistika"),
          PressMnemonic('p'),
          WaitForText("MSummary", "Rezultat: Zaposleni - statistika.xlsx"),
          PressMnemonic('o'),
          ExpectOpened(kFolder + std::string("Zaposleni - statistika.xlsx")),
          PressMnemonic('f'),
          ExpectOpened(kWorkingFolder),
          PressMnemonic('h'),
          ExpectOpened(kFolder + std::string("Zaposleni - statistika.html")),
          PressMnemonic('z'),
          ExpectShown("", false)}},
        {"Alt+R is Prekini while a run goes, here while it writes the rows of its result",
         {WriteFile("Velika.txt", LongList()), Choose("COperation", "Provera"),
          AnswerFileDialog(kFolder + std::string("Velika.txt")), Click("BList"), PressMnemonic('p'),
          ExpectVisible("BCancel", true), PressMnemonic('r'), WaitForText("MSummary", "Prekinuto."),
          ExpectFiles({"Velika.txt"})}},
        {"Esc in a list field closes the window",
         {Focus("EList"), Press(Key::kEscape), ExpectShown("", false)}},
        {"Tab walks the declared order past what is put away, the second list when asked for",
         {ExpectFocus("COperation"),
          Press(Key::kTab),
          ExpectFocus("EList"),
          Press(Key::kTab),
          ExpectFocus("BList"),
          Press(Key::kTab),
          ExpectFocus("BRun"),
          Press(Key::kTab),
          ExpectFocus("MSummary"),
          Focus("BClose"),
          Press(Key::kTab),
          ExpectFocus("COperation"),
          Choose("COperation", "Presek"),
          Focus("BList"),
          Press(Key::kTab),
          ExpectFocus("EList2"),
          Press(Key::kTab),
          ExpectFocus("BList2"),
          Press(Key::kTab),
          ExpectFocus("BRun"),
          Press(Key::kShiftTab),
          ExpectFocus("BList2")}},
        {"the two \"...\" buttons are told apart by their names",
         {ExpectAccessibleName("BList", "Izaberi listu"),
          ExpectAccessibleName("BList2", "Izaberi drugu listu")}},
    };
    // The seven operations follow the stories written by hand, each under the name of its item, so
    // a failure in "Unija" points to its row in kOperations.
    for (const OperationCase& operation : kOperations) {
        stories.push_back({operation.item, RunOperation(operation)});
    }
    return stories;
}

// The tests reach the window through the global ListsForm, which the application creates and
// destroys. The fixture holds no state of its own, so calling its two methods again is enough to
// start over.
class ListsWindow : public ::testing::Test {
  protected:
    void SetUp() override { forms::Application::Instance()->CreateForm(ListsForm); }
    void TearDown() override { forms::Application::Instance()->DestroyForms(); }
};

// All the stories run inside one test, in the order of the table, and each gets a new window, so a
// choice or a summary left by one can't help or harm the next.
TEST_F(ListsWindow, BehavesAsTheTableSays) {
    for (const Behaviour& behaviour : ListsWindowBehaviour()) {
        // GoogleTest has already called SetUp once, so the first round puts that unused window
        // away before making its own. The order keeps the calls in pairs: the window of the last
        // story is left for the TearDown that GoogleTest calls itself.
        TearDown();
        SetUp();
        // ListsForm is read here, after SetUp, so the story gets the window just made. A pointer
        // kept from before the loop would lead to a destroyed one.
        RunBehaviour(behaviour, {ListsForm});
    }
}

// A screen reader has a name for every control, hidden or not.
TEST_F(ListsWindow, NamesEveryControlForScreenReaders) {
    const auto driver = DriveForm(*ListsForm);
    // The names are asked of the shown window, so the test waits for it first.
    driver->WaitUntilShown(true);
    // The loop goes over the form's own controls and not over a list of names, so a control added
    // to the window is checked without a change here.
    for (const auto& control : ListsForm->Controls()) {
        // Adds the control's name to a failure message, which would otherwise say only that some
        // name was empty.
        SCOPED_TRACE(control->Name());
        // EXPECT lets the loop go on after a failure, so one run reports every control that lacks
        // a name.
        EXPECT_FALSE(driver->AccessibleName(control->Name()).empty());
    }
}

}  // namespace
}  // namespace kvor::behaviour
