// Registration: the base window itself, the preview showing of the tools
// and the hooks the form registry runs for every exercise window.
#include "framework/GameForm.h"

TGameForm::PreviewWords TGameForm::previewWords;

ORVENA_REGISTER_GAME_FORM(TGameForm);

void TGameForm::SetPreviewWords(PreviewWords lookup) { previewWords = std::move(lookup); }

bool TGameForm::PrepareForPreview(QWidget* form, const std::string& className) {
    auto* game = dynamic_cast<TGameForm*>(form);
    if (!game) return false;
    // Everything in the bar when the catalogue does not know the class.
    int32_t buttons = 0x1FFF;
    int16_t keys = 0;
    std::string page;
    if (previewWords && !previewWords(className, buttons, keys, page)) {
        buttons = 0x1FFF;
        keys = 0;
        page.clear();
    }
    game->SetPreviewShowing(true);
    game->RunExercise(buttons, keys, page);
    return true;
}

namespace {

const bool kFamilyHooks = [] {
    forms::FormRegistry& registry = forms::FormRegistry::Instance();
    registry.AddLevelFeeder([](QWidget* form, double dB) {
        auto* game = dynamic_cast<TGameForm*>(form);
        if (!game) return false;
        game->AddAmplitudeData(&dB, 1);
        return true;
    });
    // Exercise windows registered some other way.
    registry.AddPreparer([](QWidget* form) { return TGameForm::PrepareForPreview(form, {}); });
    return true;
}();

}  // namespace
