#pragma once
// The picture of a shown window under build/screens/, checked as a person would look at it.
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/visible_form.h"

namespace tessaro::testing {

// Renders `w` into build/screens/<name>.png; a person sees every caption whole and every
// control inside the window.
inline void SaveScreen(QWidget& w, const std::string& name) {
    const auto screens = std::filesystem::path(TESSARO_TEST_BIN_DIR) / ".." / "screens";
    std::filesystem::create_directories(screens);
    const QPixmap shot = w.grab();
    EXPECT_FALSE(shot.isNull()) << name;
    EXPECT_TRUE(shot.save(QString::fromStdString((screens / (name + ".png")).string()))) << name;
    for (const std::string& fault : VisibleFaults(w)) ADD_FAILURE() << name << ": " << fault;
}

}  // namespace tessaro::testing
