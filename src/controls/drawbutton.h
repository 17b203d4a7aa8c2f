// A picture button that shows another picture while the pointer is over it and a pressed look
// while a mouse button is held on it.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class TgwDrawButton : public QWidget {
    Q_OBJECT
public:
    explicit TgwDrawButton(QWidget* parent = nullptr);

    const QImage& Picture() const { return FPicture; }
    // Copies the picture; a non-empty one gives the button its size.
    void SetPicture(const QImage& picture);
    const QImage& PictureHover() const { return FPictureHover; }
    void SetPictureHover(const QImage& picture);

    bool Hover() const { return FHover; }
    bool Pressed() const { return FPressed; }

    // Left button pressed and released over the button.
    std::function<void(TgwDrawButton&)> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage FPicture;
    QImage FPictureHover;
    bool FHover = false;
    bool FPressed = false;
};
