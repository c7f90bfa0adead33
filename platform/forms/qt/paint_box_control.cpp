#include "platform/forms/qt/paint_box_control.h"

#include <variant>

#include <QPainter>

#include "platform/forms/paint_box.h"
#include "platform/forms/qt/fonts_and_colours.h"
#include "platform/forms/qt/form_window.h"

namespace kvor::forms::qt {
namespace {

QRect ToQRect(const Rect& box) {
    return QRect(box.left, box.top, box.width, box.height);
}

Qt::Alignment Across(Alignment alignment) {
    switch (alignment) {
        case Alignment::kCentre:
            return Qt::AlignHCenter;
        case Alignment::kRight:
            return Qt::AlignRight;
        case Alignment::kLeft:
            break;
    }
    return Qt::AlignLeft;
}

void Draw(QPainter& painter, const FilledBox& shape) {
    painter.fillRect(ToQRect(shape.box), ToQColor(shape.fill));
}

void Draw(QPainter& painter, const LineShape& shape) {
    painter.setPen(QPen(ToQColor(shape.colour), 1));
    painter.drawLine(shape.from.left, shape.from.top, shape.to.left, shape.to.top);
}

void Draw(QPainter& painter, const TextShape& shape) {
    QFont font = painter.font();
    font.setPixelSize(shape.height);
    font.setBold(shape.bold);
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(shape.colour));
    const QRect box = ToQRect(shape.box);
    painter.setClipRect(box);
    painter.drawText(
        box, static_cast<int>(Across(shape.alignment) | Qt::AlignVCenter) | Qt::TextSingleLine,
        QString::fromStdString(shape.text));
    painter.restore();
}

}  // namespace

PaintBoxWidget::PaintBoxWidget(QWidget* parent, const TPaintBox& control, QColor background)
    : QWidget(parent), control_(control), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBoxWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    for (const Shape& shape : control_.Picture().shapes) {
        std::visit([&painter](const auto& each) { Draw(painter, each); }, shape);
    }
}

PaintBoxWidget* MakePaintBox(FormWindow& window, const TPaintBox& control) {
    const auto& colour = control.Definition().colour;
    const QColor background =
        colour ? Resolve(*colour, window.palette()) : window.palette().color(QPalette::Window);
    return new PaintBoxWidget(&window, control, background);
}

}  // namespace kvor::forms::qt
