#pragma once
// The 32 exercise types in launcher-menu order: one row per type holds
// everything the host knows of it. The class plugs in by registering its
// name with the form registry, so adding an exercise touches its row and its
// own folder, nothing of the host's logic.
#include <cstdint>
#include <span>
#include <string_view>

#include "host/MeasureRoute.h"

// X(class name without the leading T, type, menu title, button word, keys
// word without the on-screen bit, help page, route of the polling thread
// (host/MeasureRoute.h), place in InitExers's creation order).
// clang-format off
#define ORVENA_EXERCISES(X) \
    X(MatroskaGameForm, 0, "Матрешки", 0xD1, 1, "matrosca.html", kNone, 33)                             \
    X(ThreadsGameForm, 1, "Цветные ниточки", 0x1C5, 1, "threads.html", kNone, 30)                       \
    X(TeacupGameForm, 2, "Чашка чая", 0xC2, 0, "teacup.html", kLoudness, 0)                             \
    X(CakeGameForm, 3, "Праздничный пирог", 0xC2, 1, "cake.html", kLoudness, 1)                         \
    X(FireGameForm, 4, "Костер", 0xCE, 0, "fire.html", kLoudness, 2)                                    \
    X(ChristmasTreeGameForm, 5, "Елочка", 0x1DE, 1, "christmas_tree.html", kLoudness, 3)                \
    X(RepkaGameForm, 6, "Репка", 0x1DE, 1, "repka.html", kLoudness, 4)                                  \
    X(RostokGameForm, 7, "Росток", 0x1DE, 1, "rostok.html", kLoudness, 5)                               \
    X(SaluteGameForm, 8, "Салют", 0xD2, 0, "salute.html", kLoudness, 12)                                \
    X(SpaceFighterGameForm, 9, "Космический стрелок", 0xD3, 0, "space_fighter.html", kLoudness, 13)     \
    X(GardenGameForm, 10, "Волшебные цветы", 0xD2, 0, "garden.html", kSpectrumLoudness, 22)             \
    X(CityGameForm, 11, "Город", 0xD2, 0, "city.html", kSpectrumLoudness, 28)                           \
    X(KolobokGameForm, 12, "Колобок", 0xD2, 0, "kolobok.html", kLoudness, 9)                            \
    X(HippoGameForm, 13, "Бегемотик", 0xD2, 0, "hippo.html", kLoudness, 10)                             \
    X(VolcanoGameForm, 14, "Извержение вулкана", 0xD2, 0, "volcano.html", kLoudness, 11)                \
    X(ButterflyGameForm, 15, "Бабочка", 0xDA, 0, "butterfly.html", kLoudness, 6)                        \
    X(CastleGameForm, 16, "Сказочный замок", 0xDA, 0, "castle.html", kLoudness, 7)                      \
    X(WindmillGameForm, 17, "Мельница", 0xDA, 0, "windmill.html", kLoudness, 8)                         \
    X(CarsGameForm, 18, "Машины", 0xE1, 1, "cars.html", kNone, 29)                                      \
    X(LighthouseGameForm, 19, "Маяк", 0, 1, "lighthouse.html", kLoudness, 32)                           \
    X(RailtrainGameForm, 20, "Паровоз", 0xD2, 0, "railtrain.html", kFrequencyLoudness, 14)              \
    X(KiteGameForm, 21, "Воздушный змей", 0xD2, 0, "kite.html", kLoudnessFrequency, 15)                 \
    X(Wave2GameForm, 22, "Звуковой след", 0xF6, 0x1F, "wave2.html", kSamplesLoudnessFrequency, 17)      \
    X(SpectreGameForm, 23, "Спектр", 0xD2, 0x1F, "spectre.html", kSpectrumLoudnessFrequency, 18)        \
    X(HelicopterGameForm, 24, "Вертолет", 0x8D2, 1, "helicopter.html", kPitchLoudness, 19)              \
    X(SubmarineGameForm, 25, "Подводная лодка", 0x8D2, 1, "submarine.html", kPitchLoudness, 20)         \
    X(ElevatorGameForm, 26, "Лифт", 0x8D2, 0, "elevator.html", kPitchLoudness, 26)                      \
    X(BellsGameForm, 27, "Колокольчики", 0x8D2, 0, "bells.html", kPitchLoudness, 21)                    \
    X(SwingGameForm, 28, "Качели", 0x8D2, 0, "swing.html", kPitchLoudness, 27)                          \
    X(BoatGameForm, 29, "Лодка на реке", 0, 1, "boat.html", kPitchLoudness, 23)                         \
    X(WaveGameForm, 30, "Словесное ударение", 0xF6, 0x1F, "wave.html", kSamplesLoudness, 16)            \
    X(IntonographGameForm, 31, "Интонограф", 0xF6, 0x1F, "intonograph.html", kSamplesLoudnessPitch, 31)

// The lesson's other windows: X(class name without the leading T, place in
// the creation order).
#define ORVENA_LESSON_DIALOGS(X) \
    X(VoiceLevelForm, 24)                                                                               \
    X(ControlSoundForm, 25)                                                                             \
    X(MatroskaConfigForm, 34)

// Every window class of the lesson as X(name without the leading T, ...).
#define ORVENA_LESSON_WINDOWS(X) ORVENA_EXERCISES(X) ORVENA_LESSON_DIALOGS(X)
// clang-format on

namespace vox {

struct ExerciseRow {
    std::string_view className;  // e.g. "TWindmillGameForm"
    std::string_view title;      // menu title (UTF-8)
    int32_t buttons;             // button word given to RunExercise
    int16_t keys;                // keys word without the on-screen bit
    std::string_view helpPage;
    Route route;
    int creationPlace;
};

inline constexpr int kExerciseCount = 32;

// The row of a type number, or null outside 0..31.
const ExerciseRow* ExerciseOfType(int32_t type);
// The row of a window class, or null.
const ExerciseRow* ExerciseOfClass(std::string_view className);

// Window classes in creation order: the exercises interleaved with the
// voice-range and control-sound dialogs and the Matroska configuration.
std::span<const std::string_view> CreationOrder();

// The keys word of a row as RunExercise receives it: with on-screen keys in
// use, bit 15 is added to the row's key images.
int16_t KeysWord(const ExerciseRow& row, bool onScreen);

// Tools (the screenshot program, benchmarks) show each window with the words
// of its catalogue row instead of every bar control; keysOnScreen as the
// launcher's keyboard switch would.
void ShowWindowsWithCatalogueWords(bool keysOnScreen = false);

}  // namespace vox
