/*
 * Checks the RTF report from the escaping of single strings up to the bytes on disk. RtfText is
 * tried on a table of cases, BuildReportRow on single rows, and FixedReport joins header, rows and
 * end into one UTF-8 text that several later tests share. Some of them examine that text directly,
 * while others pass it to WriteReportFile and read back Windows-1251 bytes. The last tests cover
 * replacing a file and writes that have to fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReportRtf.h"
#include "ReportTestSupport.h"
#include "platform/system/CodePage.h"
#include "platform/system/tests/SmallFileSystem.h"

namespace report {
namespace {

using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

// The name becomes the last part of the test's name, so it has to be unique in the table and made
// of letters and digits only.
struct TextCase {
    const char* name;
    std::string text;
    std::string expected;
};

class RtfTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfTextTest, InsertedTextKeepsItsCharactersAndBreaks) {
    EXPECT_EQ(RtfText(GetParam().text), GetParam().expected);
}

// A mixed pair, CR LF or LF CR, is one break, while two equal characters are two: "a\r\n\n\rb" and
// "a\n\nb" both give two \line words. The space after \line ends the control word; without it the
// 5 of "5 из 7" would be read as its parameter. Characters outside the code page become signed
// 16-bit numbers with "?" as the fallback: U+1F600 is the surrogate pair D83D DE00, and 55357 -
// 65536 = -10179, 56832 - 65536 = -8704. The literal with \xFF is split so that the b is not taken
// as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, RtfTextTest,
    ::testing::Values(
        TextCase{"CrLf", "Громко\r\nТихо", "Громко\\line Тихо"},
        TextCase{"LfCr", "Громко\n\rТихо", "Громко\\line Тихо"},
        TextCase{"DigitAfterBreak", "Попыток:\r\n5 из 7", "Попыток:\\line 5 из 7"},
        TextCase{"LatinAfterBreak", "Порог\n\rA: 40 dB", "Порог\\line A: 40 dB"},
        TextCase{"CrLfThenLfCr", "a\r\n\n\rb", "a\\line \\line b"},
        TextCase{"TeacupsBareLineFeed",
                 "Максимальный выдох (секунды): 2.8\nПороги чувствительности: 10",
                 "Максимальный выдох (секунды): 2.8\\line Пороги чувствительности: 10"},
        TextCase{"BareCarriageReturn", "a\rb", "a\\line b"},
        TextCase{"LfLfIsTwoBreaks", "a\n\nb", "a\\line \\line b"},
        TextCase{"Apostrophe", "д'Артаньян", "д'Артаньян"},
        TextCase{"BackslashAndBraces", "C:\\темп {1} }{", "C:\\\\темп \\{1\\} \\}\\{"},
        TextCase{"ControlWordLookalike", "\\par{\\b жирный}", "\\\\par\\{\\\\b жирный\\}"},
        TextCase{"OutsideCodePage", "цена ₽", "цена \\u8381?"},
        TextCase{"BeyondBasicPlane", "😀!", "\\u-10179?\\u-8704?!"},
        TextCase{"InvalidUtf8",
                 std::string("a\xFF"
                             "b"),
                 "a?b"},
        TextCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(BuildReportRowTest, ControlRecordIsMarkedBeforeItsTitleAndPlainOneIsNot) {
    const std::string control = BuildReportRow("Мельница", "3", "Итог", "", true, false);
    // The search string runs from the cell's formatting to \cell, so the mark, the break and the
    // title must stand in this order with nothing between them.
    EXPECT_NE(control.find("\\pard\\intbl\\ql\\sb60\\sa60 контрольная\\line Мельница\\cell\r\n"),
              std::string::npos);
    // The same row with only the control flag changed, so any difference in the cell comes from
    // that flag.
    const std::string plain = BuildReportRow("Мельница", "3", "Итог", "", false, false);
    EXPECT_NE(plain.find("\\pard\\intbl\\ql\\sb60\\sa60 Мельница\\cell\r\n"), std::string::npos);
    EXPECT_EQ(plain.find("контрольная"), std::string::npos);
}

// A lesson of four records: a control slice, texts with both kinds of line
// break, an apostrophe, RTF control characters and a character the code
// page lacks.
std::string FixedReport() {
    // The dates, names and texts are fixed because the result is compared with a stored file; a
    // changed word here needs the same change in the reference.
    std::string text =
        BuildReportHeader({"21.12.2026", "Иванов Петя", "2 \"Б\"", "Смирнова {О.} И."});
    text += BuildReportRow("Мельница", "3", "Порог громкости: 20 дБ\r\nПауза: 2 с", "Старался",
                           true, false);
    text +=
        BuildReportRow("Вертолёт", "1", "Диапазон: 220 - 600 Гц\n\r5 подъёмов", "", false, false);
    text +=
        BuildReportRow("Сад", "12", "Попыток: 4", "Д'Артаньян \\ {дома}\r\nEще раз", false, false);
    text += BuildReportRow("Лодка", "2", "Итог", "₽ не в кодовой странице",
                           false, false);
    text += ReportEnd();
    return text;
}

TEST(ReportFileTest, MatchesReferenceByteForByte) {
    TestFolder folder;
    const std::string written = folder.File("report.rtf");
    ASSERT_TRUE(WriteReportFile(written, FixedReport()));
    const std::string reference = std::string(ORVENA_REPORT_TEST_DATA) + "/report.rtf";
    const std::string actual = ReadBytes(written);
    // On a mismatch the new bytes are put beside the reference under the ending .actual, so the
    // two can be compared while the reference itself stays as it was.
    if (actual != ReadBytes(reference)) {
        WriteBytes(reference + ".actual", actual);
        FAIL() << "report differs from " << reference << "; see " << reference << ".actual";
    }
}

// Some readers ignore a repeated table row, so the heading row also stands
// in the page header of every page but the first.
TEST(ReportFileTest, TheHeadingRowHeadsEveryPageAfterTheFirst) {
    const std::string text = FixedReport();
    // Each search starts where the previous one matched, which pins the order: the title page
    // setting with its empty first-page header, then the general header, then that header's end.
    // The assertions between them keep npos from being used as a position.
    const size_t first = text.find("\\titlepg{\\headerf\\pard\\par}");
    ASSERT_NE(first, std::string::npos);
    const size_t header = text.find("{\\header ", first);
    ASSERT_NE(header, std::string::npos);
    const size_t end = text.find("\\pard\\par}", header);
    ASSERT_NE(end, std::string::npos);
    const std::string pageHeader = text.substr(header, end - header);
    for (const char* title : {"Упражнение", "Время (мин.)", "Результаты", "Примечания"})
        EXPECT_NE(pageHeader.find(title), std::string::npos) << title;
    EXPECT_LT(end, text.find("Дата занятия:")) << "the page header comes before the body";
}

TEST(ReportFileTest, BracesBalanceOutsideEscapes) {
    const std::string text = FixedReport();
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skipping one character is enough for control words too: of \pard only the p is passed
        // over, and the remaining letters are not braces. An escaped \{ leaves the depth
        // unchanged.
        if (text[i] == '\\') {
            ++i;  // the escaped character, whatever it is
        } else if (text[i] == '{') {
            ++depth;
        } else if (text[i] == '}') {
            --depth;
            // The depth is tested at every closing brace, because a text such as "}{" would also
            // end at zero.
            ASSERT_GE(depth, 0) << "closing brace without opening one at " << i;
        }
    }
    EXPECT_EQ(depth, 0);
}

TEST(ReportFileTest, CyrillicIsWrittenInWindows1251) {
    TestFolder folder;
    const std::string path = folder.File("report.rtf");
    ASSERT_TRUE(WriteReportFile(path, FixedReport()));
    const std::string bytes = ReadBytes(path);
    for (const char* word : {"Упражнение", "Преподаватель:", "Вертолёт", "Орвена-7"}) {
        // Both directions are needed: the converted word must be there and its UTF-8 form must
        // not, or a file holding a mixture of encodings would pass.
        EXPECT_NE(bytes.find(platform::Utf8ToCp1251(word)), std::string::npos) << word;
        EXPECT_EQ(bytes.find(word), std::string::npos) << word << " left in UTF-8";
    }
    // "П" is 0xCF in Windows-1251.
    EXPECT_NE(bytes.find("\xCF\xF0\xE5\xEF\xEE\xE4\xE0\xE2\xE0\xF2\xE5\xEB\xFC"),
              std::string::npos);
}

TEST(ReportFileTest, ReplacesAnExistingFileAndFailsWhereNoFileCanBe) {
    TestFolder folder;
    const std::string path = folder.File("report.rtf");
    // The old content is much longer than the new text, so a tail left behind by an overwrite
    // without truncation would show.
    WriteBytes(path, std::string(10000, 'x'));
    ASSERT_TRUE(WriteReportFile(path, "{\\rtf0 короткий}"));
    EXPECT_EQ(ReadBytes(path), platform::Utf8ToCp1251("{\\rtf0 короткий}"));
    EXPECT_FALSE(WriteReportFile(folder.File("no-such-folder/report.rtf"), "{}"));
}

TEST(ReportFileTest, AReportThatDoesNotFitTheDiskLeavesTheEarlierOneWhole) {
    TestFolder folder;
    const std::string disk = folder.File("disk");
    std::filesystem::create_directory(disk);
    const std::string path = disk + "/отчёт.rtf";
    const std::string earlier = BuildReportHeader({"20.12.2026", "Петров", "3А", "Смирнова"});
    // The lambda answers with a description of the first step that went wrong, and the empty
    // string stands for success.
    const std::string answer = SmallFileSystem::Run(disk, 16, [&](SmallFileSystem&) {
        if (!WriteReportFile(path, earlier))
            return std::string("the earlier report was not written");
        if (WriteReportFile(path, earlier + std::string(64 * 1024, 'x')))
            return std::string("a report larger than the disk was written");
        // After the refused write the file must still hold the earlier report in full; otherwise
        // the answer gives the size that was left.
        if (ReadBytes(path) != platform::Utf8ToCp1251(earlier))
            return "cut to " + std::to_string(ReadBytes(path).size());
        return std::string();
    });
    EXPECT_EQ(answer, "");
}

}  // namespace
}  // namespace report
