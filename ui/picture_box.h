// Picture box widget.
#pragma once
#include <QWidget>
namespace millet {
class PictureBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
}  // namespace millet
