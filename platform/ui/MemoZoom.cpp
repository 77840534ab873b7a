/*
 * Scales a text box's font in fixed steps through an event filter that is a child of the box.
 * Wheel and key events with Ctrl move an index into the step table, and the font is then rebuilt
 * from the one saved when zoom was enabled. The filter's object name is how later calls find it,
 * so enabling twice adds no second filter.
 */
#include "ui/MemoZoom.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {

// The steps a browser's zoom takes, up to four times the text's own size.
constexpr std::array<double, 9> kSteps = {1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0};
constexpr int kLastStep = static_cast<int>(kSteps.size()) - 1;
// One step a notch of the wheel (Qt's 120 eighths of a degree); a touchpad's
// smaller deltas add up to one.
constexpr int kNotch = 120;

const QString kName = QStringLiteral("kelvaroTextZoom");

class TextZoom : public QObject {
public:
    // Both font values must be read before the first setFont, which itself sets WA_SetFont.
    explicit TextZoom(QPlainTextEdit& box)
        : QObject(&box), box_(box), own_(box.font()), ownSet_(box.testAttribute(Qt::WA_SetFont))
    {
        setObjectName(kName);
        box.installEventFilter(this);
        // The viewport gets the wheel events, the box itself the keys.
        box.viewport()->installEventFilter(this);
    }

    double zoom() const { return kSteps.at(step_); }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel) {
            const auto& wheel = static_cast<const QWheelEvent&>(*event);
            if (!(wheel.modifiers() & Qt::ControlModifier))
                return false;
            // The remainder is kept between events: three deltas of 50 make 150, one step with 30
            // left over.
            wheelDelta_ += wheel.angleDelta().y();
            for (; wheelDelta_ >= kNotch; wheelDelta_ -= kNotch)
                stepBy(1);
            for (; wheelDelta_ <= -kNotch; wheelDelta_ += kNotch)
                stepBy(-1);
            // Consumed even when no step was reached, so the box does not act on the same turn.
            return true;
        }
        if (event->type() == QEvent::KeyPress)
            return zoomByKey(static_cast<const QKeyEvent&>(*event));
        return false;
    }

private:
    bool zoomByKey(const QKeyEvent& key)
    {
        if (!(key.modifiers() & Qt::ControlModifier))
            return false;
        switch (key.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:  // the plus key without Shift
            stepBy(1);
            return true;
        case Qt::Key_Minus:
            stepBy(-1);
            return true;
        case Qt::Key_0:
            step_ = 0;
            apply();
            return true;
        default:
            return false;
        }
    }

    void stepBy(int steps)
    {
        // The sum is done in int, so a step down from 0 gives -1 and clamps to 0 instead of
        // wrapping round as size_t.
        step_ = static_cast<size_t>(std::clamp<int>(static_cast<int>(step_) + steps, 0, kLastStep));
        apply();
    }

    void apply()
    {
        if (step_ == 0) {
            // Back to the font it had, inherited again if it was.
            box_.setFont(ownSet_ ? own_ : QFont());
            return;
        }
        // Starting from own_ and not the current font keeps rounding from building up over
        // repeated steps.
        QFont font = own_;
        // A font sized in points reports a pixel size of -1. With 13 pixels, step 1.25 gives
        // 16.25, set as 16.
        if (own_.pixelSize() > 0)
            font.setPixelSize(static_cast<int>(std::lround(own_.pixelSize() * zoom())));
        else
            font.setPointSizeF(own_.pointSizeF() * zoom());
        box_.setFont(font);
    }

    QPlainTextEdit& box_;
    const QFont own_;
    const bool ownSet_;
    size_t step_ = 0;
    int wheelDelta_ = 0;
};

}  // namespace

void EnableTextZoom(QPlainTextEdit& box)
{
    if (!box.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
        new TextZoom(box);
}

double TextZoomOf(const QPlainTextEdit& box)
{
    const QObject* zoom = box.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
    // The cast rests on the name alone, so no other direct child of the box may use kName.
    return zoom ? static_cast<const TextZoom*>(zoom)->zoom() : 1.0;
}
