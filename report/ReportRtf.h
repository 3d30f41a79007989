#pragma once
// The lesson report as an RTF document: a landscape Letter page with the
// lesson header and a four-column table, one row per statistics record.
// Texts are UTF-8 here; WriteReportFile stores the document in Windows-1251.
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct ReportHeaderFields {
    std::string date;  // already formatted
    std::string learner;
    std::string group;
    std::string teacher;
};

// A text made safe for the document: backslash and braces escaped,
// characters that Windows-1251 lacks written as \uN? escapes, and CR LF,
// then LF CR, turned into "\line " breaks.
std::string RtfText(std::string_view text);

// From "{\rtf0" up to and including the table's heading row; the heading
// row also stands in the page header of every page after the first.
std::string BuildReportHeader(const ReportHeaderFields& fields);

// One table row; the heading form prints the four texts bold and centred.
std::string BuildReportRow(std::string_view exercise, std::string_view time,
                           std::string_view results, std::string_view note, bool control,
                           bool header);

// A PNG picture shown widthTwips wide, the height following its sides.
struct RtfPicture {
    std::string_view png;
    int pixelWidth = 0;
    int pixelHeight = 0;
    int widthTwips = 0;
};
// The pictures side by side in a centred paragraph of their own, the caption
// under them; LibreOffice and Word read the hexadecimal \pngblip form.
std::string BuildPictureParagraph(const std::vector<RtfPicture>& pictures,
                                  std::string_view caption);

// Closes the paragraph and the document opened by BuildReportHeader.
std::string ReportEnd();

// False when the file could not be written (or the text not converted).
bool WriteReportFile(const std::string& path, std::string_view text);

// Creates or replaces the file with exactly these bytes; false when it could
// not be written whole, and then the earlier file is as it was.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace report
