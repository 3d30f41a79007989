#include "host/ExerciseCatalogue.h"

#include "framework/GameForm.h"

namespace vox {
namespace {

constexpr std::array<ExerciseRow, kExerciseCount> kCatalogue{{
    {"TMatroskaGameForm", "Матрешки", 0xD1, 1, "matrosca.html"},
    {"TThreadsGameForm", "Цветные ниточки", 0x1C5, 1, "threads.html"},
    {"TTeacupGameForm", "Чашка чая", 0xC2, 0, "teacup.html"},
    {"TCakeGameForm", "Праздничный пирог", 0xC2, 1, "cake.html"},
    {"TFireGameForm", "Костер", 0xCE, 0, "fire.html"},
    {"TChristmasTreeGameForm", "Елочка", 0x1DE, 1, "christmas_tree.html"},
    {"TRepkaGameForm", "Репка", 0x1DE, 1, "repka.html"},
    {"TRostokGameForm", "Росток", 0x1DE, 1, "rostok.html"},
    {"TSaluteGameForm", "Салют", 0xD2, 0, "salute.html"},
    {"TSpaceFighterGameForm", "Космический стрелок", 0xD3, 0, "space_fighter.html"},
    {"TGardenGameForm", "Волшебные цветы", 0xD2, 0, "garden.html"},
    {"TCityGameForm", "Город", 0xD2, 0, "city.html"},
    {"TKolobokGameForm", "Колобок", 0xD2, 0, "kolobok.html"},
    {"THippoGameForm", "Бегемотик", 0xD2, 0, "hippo.html"},
    {"TVolcanoGameForm", "Извержение вулкана", 0xD2, 0, "volcano.html"},
    {"TButterflyGameForm", "Бабочка", 0xDA, 0, "butterfly.html"},
    {"TCastleGameForm", "Сказочный замок", 0xDA, 0, "castle.html"},
    {"TWindmillGameForm", "Мельница", 0xDA, 0, "windmill.html"},
    {"TCarsGameForm", "Машины", 0xE1, 1, "cars.html"},
    {"TLighthouseGameForm", "Маяк", 0, 1, "lighthouse.html"},
    {"TRailtrainGameForm", "Паровоз", 0xD2, 0, "railtrain.html"},
    {"TKiteGameForm", "Воздушный змей", 0xD2, 0, "kite.html"},
    {"TWave2GameForm", "Звуковой след", 0xF6, 0x1F, "wave2.html"},
    {"TSpectreGameForm", "Спектр", 0xD2, 0x1F, "spectre.html"},
    {"THelicopterGameForm", "Вертолет", 0x8D2, 1, "helicopter.html"},
    {"TSubmarineGameForm", "Подводная лодка", 0x8D2, 1, "submarine.html"},
    {"TElevatorGameForm", "Лифт", 0x8D2, 0, "elevator.html"},
    {"TBellsGameForm", "Колокольчики", 0x8D2, 0, "bells.html"},
    {"TSwingGameForm", "Качели", 0x8D2, 0, "swing.html"},
    {"TBoatGameForm", "Лодка на реке", 0, 1, "boat.html"},
    {"TWaveGameForm", "Словесное ударение", 0xF6, 0x1F, "wave.html"},
    {"TIntonographGameForm", "Интонограф", 0xF6, 0x1F, "intonograph.html"},
}};

#define ORVENA_CLASS_NAME(name) "T" #name,
constexpr std::string_view kCreationOrder[] = {ORVENA_LESSON_WINDOWS(ORVENA_CLASS_NAME)};
#undef ORVENA_CLASS_NAME

}  // namespace

const ExerciseRow* ExerciseOfType(int32_t type) {
    if (type < 0 || type >= kExerciseCount) return nullptr;
    return &kCatalogue[type];
}

std::span<const std::string_view> CreationOrder() { return kCreationOrder; }

int16_t KeysWord(const ExerciseRow& row, bool onScreen) {
    return static_cast<int16_t>(row.keys | (onScreen ? kKeysOnScreen : 0));
}

void ShowWindowsWithCatalogueWords() {
    TGameForm::SetPreviewWords(
        [](const std::string& className, int32_t& buttons, int16_t& keys, std::string& helpPage) {
            for (const ExerciseRow& row : kCatalogue) {
                if (row.className == className) {
                    buttons = row.buttons;
                    keys = row.keys;
                    helpPage = row.helpPage;
                    return true;
                }
            }
            return false;
        });
}

}  // namespace vox
