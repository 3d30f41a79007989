/*
 * Makes the bitmap files a puzzle window loads: a background for each picture set, and a part and
 * a mask for each piece. The writer and PartPath build names from one prefix, so a test can
 * compare a drawn pixel's picture with its path, such as JPG\Games\Threads\Threads_1_4.bmp for set
 * 1, part 4.
 */
#include "support/PuzzleFixture.h"

#include <QImage>

namespace {

std::string Prefix(const std::string& folder, int set) {
    return "JPG\\Games\\" + folder + "\\" + folder + "_" + std::to_string(set);
}

}  // namespace

std::string PuzzleFixture::PartPath(const std::string& folder, int set, int k) {
    return Prefix(folder, set) + "_" + std::to_string(k) + ".bmp";
}

void PuzzleFixture::MakeTaskPictures(std::span<const PuzzleTask> tasks, const std::string& folder) {
    for (const PuzzleTask& t : tasks) {
        MakePictures({Prefix(folder, t.pictureSet) + "_background.bmp"});
        for (int k = 0; k < t.pieceCount; ++k) {
            const PuzzleTask::Piece& piece = t.pieces[k];
            const QSize size(piece.width, piece.height);
            MakePictures({PartPath(folder, t.pictureSet, k)}, size);
            MakePicture(Prefix(folder, t.pictureSet) + "_" + std::to_string(k) + "_Mask.bmp",
                        piece.width, piece.height, forms::kClWhite);
        }
    }
}
