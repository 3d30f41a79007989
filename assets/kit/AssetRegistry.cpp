/*
 * Collects descriptions of files to generate in one process-wide list, in registration order. The
 * picture helpers funnel through AddImage, and every kind ends in Add, which stamps the current
 * family and turns away duplicate paths. Only callables are stored, so drawing, synthesis and
 * encoding wait until an entry's picture or bytes is called.
 */
#include "AssetRegistry.h"

#include "WavFile.h"

namespace kit {

// A function-local static is built on first use, so static initialisers in other sources can
// register whatever order they run in.
AssetRegistry& AssetRegistry::Instance() {
    static AssetRegistry registry;
    return registry;
}

void AssetRegistry::Add(Asset asset) {
    asset.family = family_;
    // The comparison is exact, so spellings that differ in case count as two files. The first
    // registration stays; the later one leaves only an error.
    for (const Asset& existing : assets_) {
        if (existing.path == asset.path) {
            // Two families drawing one file would make the result depend on order.
            errors_.push_back("registered twice: " + asset.path + " (" + existing.family + ", " +
                              asset.family + ")");
            return;
        }
    }
    assets_.push_back(std::move(asset));
}

void AssetRegistry::AddPicture(const std::string& path, const QSize& size,
                               const DrawFunction& draw) {
    // Captures copies, because the stored lambda outlives the caller's arguments.
    AddImage(path, size, [size, draw] { return DrawPicture(size, draw); });
}

void AssetRegistry::AddImage(const std::string& path, const QSize& size,
                             std::function<QImage()> make) {
    Asset asset;
    asset.kind = Asset::Kind::Picture;
    asset.path = path;
    asset.size = size;
    asset.picture = std::move(make);
    Add(std::move(asset));
}

void AssetRegistry::AddSprite(const std::string& figurePath, const std::string& maskPath,
                              const QSize& size, const DrawFunction& draw) {
    // Both halves come from one drawing; it is drawn once per half, which keeps
    // the registry free of shared state between entries.
    AddImage(figurePath, size, [size, draw] { return DrawSprite(size, draw).figure; });
    AddImage(maskPath, size, [size, draw] { return DrawSprite(size, draw).mask; });
}

void AssetRegistry::AddSound(const std::string& path, std::function<Signal()> make, int rate) {
    Asset asset;
    asset.kind = Asset::Kind::Sound;
    asset.path = path;
    asset.bytes = [make = std::move(make), rate] { return EncodeWav(ToPcm(make()), rate); };
    Add(std::move(asset));
}

void AssetRegistry::AddText(const std::string& path, std::function<std::string()> make) {
    Asset asset;
    asset.kind = Asset::Kind::Text;
    asset.path = path;
    asset.bytes = [make = std::move(make)] {
        const std::string text = make();
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    Add(std::move(asset));
}

AssetFamily::AssetFamily(const char* family, void (*registerAll)(AssetRegistry&)) {
    AssetRegistry& registry = AssetRegistry::Instance();
    // The name is set before the callback and cleared after it, so a later registration outside a
    // family carries an empty one.
    registry.SetFamily(family);
    registerAll(registry);
    registry.SetFamily({});
}

}  // namespace kit
