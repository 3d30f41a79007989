/*
 * Builds the report by joining pieces of RTF in UTF-8 and converts the whole to Windows-1251 only
 * when it is written. A document is BuildReportHeader, then rows and picture paragraphs, then
 * ReportEnd, whose brace closes the group the header opened; no state is kept between the calls,
 * so this order is up to the caller. Variable texts pass through RtfText, while the small helpers
 * for cells and lines insert what they are given as ready RTF.
 */
#include "ReportRtf.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/system/CodePage.h"
#include "platform/system/FileWrite.h"

namespace report {
namespace {

constexpr std::string_view kBreak = "\r\n";
constexpr std::string_view kCellBorders =
    "\\clbrdrl\\brdrs\\brdrw1\\brdrcf1 \\clbrdrb\\brdrs\\brdrw1\\brdrcf1 "
    "\\clbrdrt\\brdrs\\brdrw1\\brdrcf1 \\clbrdrr\\brdrs\\brdrw1\\brdrcf1 ";
// Little space around a cell's text, so that a lesson fits on a page or two.
constexpr std::string_view kCellStart = "\\pard\\intbl\\ql\\sb60\\sa60 ";
// Right edges in twips, not widths: the columns are 2000, 2000, 5000 and 5000 wide, and the last
// edge stays within the 14400 left between the margins.
constexpr std::array<int, 4> kCellRightEdges = {2000, 4000, 9000, 14000};

// Length of the UTF-8 sequence that starts with this byte; 0 when invalid.
size_t SequenceLength(unsigned char lead) {
    // A continuation byte (10xxxxxx) fits none of these patterns and so counts as invalid at the
    // start of a sequence.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Takes a sequence of one to four bytes, since its size picks the mask for the lead byte. D0 96
// gives 0x10, then 0x10 << 6 | 0x16 = 0x416. A byte that is not a continuation gives nullopt.
std::optional<uint32_t> DecodeCodePoint(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    static constexpr std::array<unsigned char, 5> kLeadMask = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t value = lead & kLeadMask[sequence.size()];
    for (size_t i = 1; i < sequence.size(); ++i) {
        const auto next = static_cast<unsigned char>(sequence[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    return value;
}

// RTF counts \u values as signed 16-bit numbers, beyond the BMP as a pair.
void AppendUnicodeEscape(std::string& out, uint32_t codePoint) {
    auto append = [&out](uint32_t unit) {
        out += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?";
    };
    if (codePoint > 0xFFFF) {
        codePoint -= 0x10000;
        append(0xD800 + (codePoint >> 10));
        append(0xDC00 + (codePoint & 0x3FF));
    } else {
        append(codePoint);
    }
}

// A character Windows-1251 cannot hold would turn the whole report into "0"
// at conversion, so it goes in as an escape instead.
void AppendNonAscii(std::string& out, std::string_view sequence) {
    const std::optional<uint32_t> codePoint = DecodeCodePoint(sequence);
    if (!codePoint) {
        out += '?';
    } else if (platform::Utf8ToCp1251(sequence) != "0") {
        out += sequence;
    } else {
        AppendUnicodeEscape(out, *codePoint);
    }
}

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const size_t length = SequenceLength(static_cast<unsigned char>(c));
        if (length == 1) {
            if (c == '\\' || c == '{' || c == '}') out += '\\';
            out += c;
            ++i;
        } else if (length == 0 || i + length > text.size()) {
            // Only one byte is given up here, so the scan resumes at the very next one; a sequence
            // cut off by the end of the text yields a question mark for each of its bytes.
            out += '?';
            ++i;
        } else {
            AppendNonAscii(out, text.substr(i, length));
            i += length;
        }
    }
    return out;
}

// The search resumes after the inserted text, so a replacement is never scanned again. The
// searched text must not be empty, as that would match at every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
}

// The label goes in as it is and must already be valid RTF; only the value is escaped.
std::string HeaderLine(std::string_view label, std::string_view value) {
    std::string line = "\\par\\f0\\sb100\\sa100";
    line += kBreak;
    line += "{\\b ";
    line += label;
    line += "} ";
    line += RtfText(value);
    line += kBreak;
    return line;
}

// The text must already be RTF. It follows the left alignment of kCellStart, so a "\qc" at its
// front overrides that and centres the cell.
std::string Cell(std::string_view text) {
    std::string cell(kCellStart);
    cell += text;
    cell += "\\cell";
    cell += kBreak;
    return cell;
}

std::string HeadingRow() {
    return BuildReportRow("Упражнение", "Время (мин.)", "Результаты", "Примечания", false, true);
}

std::string PictureGroup(const RtfPicture& picture) {
    static constexpr std::string_view kHex = "0123456789abcdef";
    static constexpr size_t kBytesPerLine =
        64;  // readers take any length; editors like short lines
    // Keeps the proportions: 900 by 360 pixels at 9000 twips wide gives 3600 high. A zero pixel
    // width gives height 0 instead of a division by zero.
    const int heightTwips =
        picture.pixelWidth > 0 ? picture.widthTwips * picture.pixelHeight / picture.pixelWidth : 0;
    std::string group = "{\\pict\\pngblip\\picw" + std::to_string(picture.pixelWidth) + "\\pich" +
                        std::to_string(picture.pixelHeight) + "\\picwgoal" +
                        std::to_string(picture.widthTwips) + "\\pichgoal" +
                        std::to_string(heightTwips);
    group.reserve(group.size() + picture.png.size() * 2 + picture.png.size() / kBytesPerLine * 2 +
                  8);
    for (size_t i = 0; i < picture.png.size(); ++i) {
        // The break at i = 0 also ends the "\pichgoal" number; without it the first hexadecimal
        // digits could be read as part of that number.
        if (i % kBytesPerLine == 0) group += kBreak;
        const auto byte = static_cast<unsigned char>(picture.png[i]);
        group += kHex[byte >> 4];
        group += kHex[byte & 0x0F];
    }
    group += "}";
    return group;
}

}  // namespace

std::string RtfText(std::string_view text) {
    // Escaping comes first, or the backslash of each inserted "\line " would be doubled. The
    // two-character breaks are replaced before the single ones, so that CR LF gives one line break
    // and not two.
    std::string out = EscapeText(text);
    ReplaceAll(out, "\r\n", "\\line ");
    ReplaceAll(out, "\n\r", "\\line ");
    // A lone line feed (the teacup's text parts its lines so) or carriage
    // return breaks the line too: RTF readers take either as a mere space.
    ReplaceAll(out, "\n", "\\line ");
    ReplaceAll(out, "\r", "\\line ");
    return out;
}

std::string BuildReportHeader(const ReportHeaderFields& fields) {
    // This opening brace stays open through all the rows and pictures until ReportEnd.
    std::string text = "{\\rtf0 \\ansi \\ansicpg1251";
    text += kBreak;
    text += kBreak;
    text += "{\\fonttbl{\\f0\\froman Times New Roman;}";
    text += kBreak;
    text += "{\\f1\\fswiss Calibri;}";
    text += kBreak;
    text += "}";
    text += kBreak;
    text += "\\landscape";
    text += kBreak;
    text += "\\paperw15840\\paperh12240\\margl720\\margr720\\margt720\\margb720";
    text += kBreak;
    // The heading row again at the top of every page after the first, as a
    // page header: readers that ignore a repeated table row still show it.
    text += "\\titlepg{\\headerf\\pard\\par}";
    text += kBreak;
    text += "{\\header \\f0 ";
    text += HeadingRow();
    text += "\\pard\\par}";
    text += kBreak;
    text += "\\tx720\\tx1440\\tx2880\\tx5760";
    text += kBreak;
    text += kBreak;
    text += HeaderLine("Дата занятия:", fields.date);
    text += HeaderLine("Обучающийся:", fields.learner);
    text += HeaderLine("Класс/группа:", fields.group);
    text += HeaderLine("Преподаватель:", fields.teacher);
    text += "\\par";
    text += kBreak;
    text += kBreak;
    text +=
        "\\pard\\qc\\f0\\sb232\\sa232 {\\b Статистика по работе с Логопедическим тренажером "
        "«Орвена-7»}\\par";
    text += kBreak;
    // The first page's own header is left empty above, so the heading row has to stand in the body
    // here.
    text += HeadingRow();
    return text;
}

std::string BuildReportRow(std::string_view exercise, std::string_view time,
                           std::string_view results, std::string_view note, bool control,
                           bool header) {
    // A row stays on one page.
    std::string row = "\\trowd\\trgaph100\\trkeep";
    row += kBreak;
    row += "\\trpaddt60 \\trpaddr100 \\trpaddl100 \\trpaddb60";
    row += kBreak;
    // The cell edges must all be declared before the cell contents, and their number must match
    // the four Cell calls below.
    for (const int edge : kCellRightEdges) {
        row += kCellBorders;
        row += "\\cellx" + std::to_string(edge);
        row += kBreak;
    }
    if (header) {
        for (const std::string_view text : {exercise, time, results, note}) {
            row += Cell("\\qc{\\b " + RtfText(text) + "}");
        }
    } else {
        // The mark is joined on after RtfText has run, because its "\line" is a control word that
        // escaping would turn into visible text.
        row +=
            Cell((control ? std::string("контрольная\\line ") : std::string()) + RtfText(exercise));
        row += Cell("\\qc " + RtfText(time));
        row += Cell(RtfText(results));
        row += Cell(RtfText(note));
    }
    row += "\\row";
    row += kBreak;
    row += kBreak;
    return row;
}

std::string BuildPictureParagraph(const std::vector<RtfPicture>& pictures,
                                  std::string_view caption) {
    // "\pard" drops the in-table setting left by the last row, so the pictures stand below the
    // table and not in a cell.
    std::string text = "\\pard\\qc\\sb120\\sa60 ";
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (i > 0) text += "  ";
        text += PictureGroup(pictures[i]);
    }
    text += "\\par";
    text += kBreak;
    text += "\\pard\\qc\\sa120 " + RtfText(caption) + "\\par";
    text += kBreak;
    return text;
}

std::string ReportEnd() { return "\n\r\\pard}\n\r"; }

bool WriteReportFile(const std::string& path, std::string_view text) {
    const std::string bytes = platform::Utf8ToCp1251(text);
    // The converter answers "0" when it fails, so a text that really is "0" is let through. On
    // failure nothing is written and an existing file is left alone.
    if (bytes == "0" && text != "0") {
        return false;
    }
    return WriteWholeFile(path, bytes);
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
    return platform::WriteFileWhole(path, bytes);
}

}  // namespace report
