#pragma once
// One or two kept recordings' contours drawn on the same axes: the pitch as a
// bold line on the left scale, the loudness as a thin one on the right, time
// counted from each recording's voice onset, so that a rising question or a
// longer exhalation shows at a glance. Used by the history window, its PNG
// export, the progress summary and the lesson report. UI thread only.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "KeptRecording.h"

class QPainter;

namespace report {

struct ContourTrace {
    KeptContours contours;
    double onsetMs = 0;  // drawn at time 0
    QString title;       // the legend's text
};

// The recording's contours with its onset found from its own threshold.
ContourTrace MakeContourTrace(const KeptRecordingInfo& info, KeptContours contours,
                              const QString& title);

// Draws the traces (the first two) into the area; the cursor, in the first
// trace's own time, is a vertical line.
void PaintContours(QPainter& painter, const QRect& area, const std::vector<ContourTrace>& traces,
                   std::optional<double> cursorMs = std::nullopt);

// The same on a white picture of that size, for files and reports.
QImage ContourPicture(const std::vector<ContourTrace>& traces, QSize size);
// The picture as PNG; empty when it could not be encoded.
QByteArray PngBytes(const QImage& picture);

struct ContourPng {
    std::string png;
    QSize size;
};
// One kept recording's contours read from the source and drawn as PNG;
// nothing when the recording is gone.
std::optional<ContourPng> KeptContourPng(KeptRecordingSource& source, const KeptRecordingInfo& info,
                                         QSize size);

}  // namespace report
