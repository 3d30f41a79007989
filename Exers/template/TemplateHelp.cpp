// The help page of the template exercise. The book stages it like any other,
// but its contents do not list it: no menu line runs the template.
#include "help/ExerciseHelp.h"
#include "template/TemplateExercise.h"

namespace help {

ORVENA_EXERCISE_HELP(kTemplateExercise) {
    ExercisePage page{
        kTemplateExercise.helpPage.data(),
        "Шаблон",
        "Образец нового упражнения: воздушный шар поднимается, пока звук громче порога.",
        "Упражнение начинается сразу.",
        {{kThresholdName, kThresholdSing}},
        {},
        {},
        kStatsThresholdList,
        {kTipShortSteps}};
    page.picture = false;
    page.listed = false;
    return page;
}

}  // namespace help
