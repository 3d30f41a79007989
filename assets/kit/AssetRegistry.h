#pragma once
// Every picture, sound and text file the installation needs, registered by the
// family sources (assets/<family>/*.cpp) and written by the generator.
//
// A family adds one folder of sources; each source registers its files from a
// static initialiser:
//
//   ORVENA_ASSETS(windmill) {
//     registry.AddPicture("JPG\\Games\\Windmill\\Windmill_background.bmp", {800, 600},
//                         [](QPainter& p, const QSize& s) { ... });
//   }
//
// Paths are written as the programs name them (Windows separators, the exact
// case); the generator turns them into folders under the output folder.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Sprite.h"
#include "Synth.h"

namespace kit {

struct Asset {
    enum class Kind { Picture, Sound, Text };
    Kind kind = Kind::Picture;
    std::string path;    // as the programs write it, e.g. "jpg\\buttons\\ExitUp.bmp"
    std::string family;  // the registering family, for messages and filtering
    QSize size;          // pictures: the size the file must have
    std::function<QImage()> picture;
    std::function<std::vector<std::uint8_t>()> bytes;  // sounds and texts
};

class AssetRegistry {
public:
    static AssetRegistry& Instance();

    // Opaque picture of exactly size, drawn on a white RGB canvas.
    void AddPicture(const std::string& path, const QSize& size, const DrawFunction& draw);
    // Picture made by the caller (a sprite half, a copy of another picture); it
    // must come back with exactly size, otherwise generation fails.
    void AddImage(const std::string& path, const QSize& size, std::function<QImage()> make);
    // Both halves of a sprite from one drawing (see DrawSprite).
    void AddSprite(const std::string& figurePath, const std::string& maskPath, const QSize& size,
                   const DrawFunction& draw);
    // 16-bit mono WAV from a synthesised signal.
    void AddSound(const std::string& path, std::function<Signal()> make, int rate = kSoundRate);
    // Text file written as given (UTF-8).
    void AddText(const std::string& path, std::function<std::string()> make);

    const std::vector<Asset>& Assets() const { return assets_; }
    // Registration mistakes (a path registered twice); the generator refuses to run with any.
    const std::vector<std::string>& Errors() const { return errors_; }
    // Family named in messages for the following registrations.
    void SetFamily(const std::string& family) { family_ = family; }

private:
    void Add(Asset asset);
    std::vector<Asset> assets_;
    std::vector<std::string> errors_;
    std::string family_;
};

// Runs a family's registration function at start-up (static initialisation).
struct AssetFamily {
    AssetFamily(const char* family, void (*registerAll)(AssetRegistry&));
};

}  // namespace kit

#define ORVENA_ASSETS_CAT2(a, b) a##b
#define ORVENA_ASSETS_CAT(a, b) ORVENA_ASSETS_CAT2(a, b)
// Registration body of a family source; `registry` is the AssetRegistry.
#define ORVENA_ASSETS(name)                                                                \
    static void ORVENA_ASSETS_CAT(RegisterAssets_, name)(::kit::AssetRegistry & registry); \
    static const ::kit::AssetFamily ORVENA_ASSETS_CAT(assetFamily_, name)(                 \
        #name, &ORVENA_ASSETS_CAT(RegisterAssets_, name));                                 \
    static void ORVENA_ASSETS_CAT(RegisterAssets_, name)(::kit::AssetRegistry & registry)
