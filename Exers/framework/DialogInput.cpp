#include "framework/DialogInput.h"

#include "framework/VirtKbdForm.h"

namespace vox {

int32_t IntegerOr(const QString& text, int32_t fallback) {
    bool ok = false;
    const int32_t value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString EditOnScreenKeyboard(QWidget* owner, int layout, const QString& text, const QString& prompt,
                             double scaleY, int32_t centerLeft) {
    TVirtKbdForm keyboard(owner, layout, text, prompt);
    const int width = keyboard.width();
    keyboard.ScaleBy(static_cast<int>(width * scaleY), width);
    keyboard.move(centerLeft, static_cast<int>(600 * scaleY) - keyboard.height());
    keyboard.ShowModal();
    return keyboard.EditedText();
}

}  // namespace vox
