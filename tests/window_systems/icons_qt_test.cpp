// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The program's icons on the Qt window system at the display scale QT_SCALE_FACTOR sets (the
// test runs at 1, 2 and 3): drawn from an image of as many pixels as the display shows, never
// a smaller one enlarged, and at scale 1 the program's own 32-pixel image as it stands.
#include "qt/qt_session.h"
#include "qt/qt_window_system.h"
#include "tests/support/qt_toolkit.h"

#include "common/xpm_image.h"
#include "res/reefwise_resources.h"
#include "res/resource_ids.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

using platform::qt::QtWindowSystem;

[[maybe_unused]] testing::Environment* const kToolkit = test_support::AddQtToolkit("icons_qt_test");

const platform::IconResource& Icon(int id)
{
    for (const platform::IconResource& icon : res::ReefwiseIcons()) {
        if (icon.id == id)
            return icon;
    }
    throw std::logic_error("no such icon");
}

const platform::DialogTemplate& AboutBox()
{
    for (const platform::DialogTemplate& dialog : res::ReefwiseResources().dialogs) {
        if (dialog.id == IDD_ABOUTBOX)
            return dialog;
    }
    throw std::logic_error("no About box");
}

int Scale() { return static_cast<int>(std::lround(qApp->devicePixelRatio())); }

// The picture a place of 32 pixels should show at this scale, premultiplied as a pixmap is.
QImage Expected(const platform::IconResource& icon)
{
    const int pixels = 32 * Scale();
    QImage image;
    if (pixels == 32) {
        const auto own = platform::DecodeIconImage(icon.images.front());
        image = QImage(own->rgba.data(), own->width, own->height, own->width * 4, QImage::Format_RGBA8888).copy();
    }
    for (const platform::IconImage& scaled : icon.scaled) {
        if (scaled.width == pixels)
            image.loadFromData(scaled.png.data(), static_cast<int>(scaled.png.size()), "PNG");
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void ExpectShows(const QPixmap& pixmap, const platform::IconResource& icon, const char* what)
{
    const QImage expected = Expected(icon);
    ASSERT_FALSE(expected.isNull()) << what << ": no image of " << 32 * Scale() << " pixels";
    EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(32, 32)) << what;
    EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected) << what;
}

TEST(QtIcons, TheAboutBoxPictureIsSharpAtTheDisplaysScale)
{
    QtWindowSystem windows(res::ReefwiseResources());
    const platform::WindowHandle about = windows.CreateDialogWindow(AboutBox(), 0);
    const QLabel* picture = nullptr;
    for (const QLabel* label : windows.Widget(about)->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            picture = label;
    }
    ASSERT_NE(picture, nullptr);
    ExpectShows(picture->pixmap(), Icon(IDI_ABOUT), "the About box's picture");
    // The control keeps the 32 x 32 place of the icon, whatever the pixels behind it.
    EXPECT_EQ(picture->size(), QSize(32, 32));
    windows.DestroyWindow(about);
}

TEST(QtIcons, TheWindowsIconIsSharpAtTheDisplaysScale)
{
    QtWindowSystem windows(res::ReefwiseResources());
    const platform::WindowHandle about = windows.CreateDialogWindow(AboutBox(), 0);
    QWidget* window = windows.Widget(about);
    windows.SetIcon(about, true, &Icon(IDR_MAINFRAME));
    windows.SetIcon(about, false, &Icon(IDR_MAINFRAME));
    windows.ShowWindow(about, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->windowIcon().isNull(); }));
    ExpectShows(window->windowIcon().pixmap(QSize(32, 32), qApp->devicePixelRatio()), Icon(IDR_MAINFRAME),
                "the window's icon");
    windows.DestroyWindow(about);
}

} // namespace
