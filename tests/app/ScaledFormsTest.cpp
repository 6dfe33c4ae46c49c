// The forms and pictures at the screen's scale factor. ctest runs these again
// with QT_SCALE_FACTOR 1.5 and 2: the layout, in twips, must still hold every
// text, and pictures must reach the screen unblended.
#include "support/MainFrameFixture.h"

#include "app/AppInfo.h"
#include "app/Quintara.h"
#include "app/ToolBox.h"
#include "app/frmAbout.h"
#include "app/frmMsgBoxEx.h"
#include "app/frmStatus.h"
#include "catalogue/ChooseFractal.h"
#include "catalogue/FraFNInfo.h"
#include "escape/Palette.h"
#include "escape/WinProp.h"
#include "escape/frmGMandel.h"
#include "iterated/FrameProp.h"
#include "iterated/frmIterFrac.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {
QString withoutMnemonic(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
}

// Every shown text of the form that does not fit the place its layout gives it.
QStringList clippedTexts(QWidget* form)
{
    QStringList clipped;
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->pixmap().cacheKey() != 0)
            continue;
        const QRect room = label->contentsRect();
        const QSize need = label->wordWrap()
                               ? QSize(0, label->heightForWidth(label->width()))
                               : label->fontMetrics().size(Qt::TextShowMnemonic, label->text());
        if (need.width() > room.width() || need.height() > label->height())
            clipped << form->metaObject()->className() + QStringLiteral(" label \"") + label->text() +
                           QStringLiteral("\" needs ") + QString::number(need.width()) + 'x' +
                           QString::number(need.height()) + QStringLiteral(", has ") +
                           QString::number(room.width()) + 'x' + QString::number(label->height());
    }
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        const QSize need = button->fontMetrics().size(Qt::TextSingleLine, withoutMnemonic(button->text()));
        if (need.width() > button->width() || need.height() > button->height())
            clipped << form->metaObject()->className() + QStringLiteral(" button \"") + button->text() +
                           QStringLiteral("\" needs ") + QString::number(need.width()) + 'x' +
                           QString::number(need.height()) + QStringLiteral(", has ") +
                           QString::number(button->width()) + 'x' + QString::number(button->height());
    }
    return clipped;
}

QStringList shownAndChecked(QWidget* form)
{
    form->show();
    QApplication::processEvents();
    const QStringList clipped = clippedTexts(form);
    form->close();
    return clipped;
}

using ScaledForms = MainFrameFixture;
}

TEST_F(ScaledForms, EveryFormHoldsItsTextsAtTheScreensScale)
{
    SCOPED_TRACE("scale factor " + std::to_string(qApp->devicePixelRatio()));
    QStringList clipped = clippedTexts(frame);
    clipped += shownAndChecked(std::make_unique<frmAbout>().get());
    clipped += shownAndChecked(std::make_unique<ChooseFractal>(frame).get());
    clipped += shownAndChecked(std::make_unique<WinProp>(frame).get());
    clipped += shownAndChecked(std::make_unique<FrameProp>(frame).get());
    clipped += shownAndChecked(std::make_unique<FraFNInfo>().get());
    clipped += shownAndChecked(std::make_unique<frmStatus>(frame).get());
    MsgBoxExCurrent = {};
    MsgBoxExCurrent.Prompt = QStringLiteral("Type the name of the new fractal:");
    MsgBoxExCurrent.ShowInput = -1;
    MsgBoxExCurrent.ButtonCount = 3;
    MsgBoxExCurrent.Button1Caption = QStringLiteral("&OK");
    MsgBoxExCurrent.Button2Caption = QStringLiteral("&Cancel");
    MsgBoxExCurrent.Button3Caption = QStringLiteral("&Help");
    clipped += shownAndChecked(std::make_unique<frmMsgBoxEx>(frame).get());
    BuildToolBox(nullptr, QString());
    QApplication::processEvents();
    clipped += clippedTexts(toolBox());
    // The longest captions: the iterated window's buttons.
    frmIterFrac::OpenIn(frame->mdiArea(), QStringLiteral("Fern #1"))->Activate();
    QApplication::processEvents();
    clipped += clippedTexts(toolBox());
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}

TEST_F(ScaledForms, AnEscapeTimePictureReachesTheScreenPixelForPixelUnblended)
{
    BuildPalette();
    frmGMandel* window = AddEscapeWindow(frame->mdiArea(), QStringLiteral("Mandelbrot Set"));
    ASSERT_TRUE(QTest::qWaitFor(
        [window] { return window->DrawState == DrawStates::Idle && !window->Timer1->isActive(); }, 20000));
    const QImage picture = window->picture().convertToFormat(QImage::Format_RGB32);
    const QImage screen = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double scale = screen.devicePixelRatio();
    ASSERT_EQ(screen.width(), std::lround(picture.width() * scale));
    // Each device pixel shows one of the picture pixels it covers, never a blend.
    int blended = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb shown = screen.pixel(x, y);
            bool found = false;
            for (int py = int(y / scale); py <= std::min(int((y + 1) / scale - 1e-9), picture.height() - 1); ++py)
                for (int px = int(x / scale); px <= std::min(int((x + 1) / scale - 1e-9), picture.width() - 1); ++px)
                    found = found || picture.pixel(px, py) == shown;
            blended += found ? 0 : 1;
        }
    EXPECT_EQ(blended, 0) << "at scale " << scale;
    if (scale == 2.0) { // whole factors give every picture pixel a square of its own
        for (const QPoint at : {QPoint(0, 0), QPoint(101, 57), QPoint(picture.width() - 1, picture.height() - 1)})
            for (const QPoint corner : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                EXPECT_EQ(screen.pixel(at * 2 + corner), picture.pixel(at));
    }
}
