#pragma once
// The level bar of the signal check: the unit's loudness from -60 to 0 dB
// with the six threshold lines of the exercises, the band a calibrated
// voice lands in, the measured noise floor, and red while the signal clips.
#include <QWidget>
#include <optional>

namespace voxmenu {

class TSignalLevelMeter : public QWidget {
public:
    explicit TSignalLevelMeter(QWidget* parent = nullptr);

    void SetLevel(double levelDb, bool clipping);
    void SetFloor(std::optional<double> floorDb);

    double Level() const { return levelDb_; }
    bool Clipping() const { return clipping_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int XOf(double db) const;

    double levelDb_ = -60.0;
    bool clipping_ = false;
    std::optional<double> floorDb_;
};

}  // namespace voxmenu
