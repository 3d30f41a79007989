#pragma once
// Which string literals of the programs name a staged data file, and whether
// that file is there. Runs with the stage folder as the working folder, as the
// programs do, so names resolve the way the programs resolve them.
#include <string>
#include <vector>

#include "ManifestTable.h"
#include "StagedFiles.h"

namespace manifest {

// Pictures, sounds and help files: names under JPG\, jpg\, SOUNDS\, forms/, or
// ending in .bmp, .wav, .chm, .html (a bare extension names nothing).
bool NamesDataFile(const std::string& literal);

// Problems with one literal: every file it names (a pattern through its table
// row) must be staged. Empty when all is well.
std::vector<std::string> CheckReference(const std::string& literal, const Table& table,
                                        const StageIndex& stage);

// The help pages live beside their book: help/<book>/<page>. A window opens
// whichever book exists, so a page it names must be in both.
inline const char* kHelpFolders[] = {"help\\Orvena-7 v1.4\\", "help\\sound_help\\"};

}  // namespace manifest
