// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's bar: a picture that keeps what is drawn on it.
#pragma once

#include <QImage>
#include <QWidget>

class ProgressBarPicture : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBarPicture(QWidget* parent = nullptr);

    // Wipes the bar, prints the percentage centred, then fills the left `fraction`
    // with a not-exclusive-or pen so the text under the fill shows inverted.
    void drawProgress(double fraction, const QString& text);
    // The width in pixels that `fraction` fills; 0 for none.
    int filledWidth(double fraction) const;
    const QImage& picture() const { return image; }

    QColor foreground{0, 0, 128}; // navy while a transfer runs
    QColor background{Qt::white};

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage image;
};
