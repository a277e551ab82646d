// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "qt/qt_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace test_support {

// The toolkit of a Qt test program: it lives from before the first test to after the last,
// and goes before the process's static objects do. Offscreen unless the run names a platform.
class QtToolkitEnvironment final : public testing::Environment {
public:
    explicit QtToolkitEnvironment(const char* programName) : m_programName(programName) {}
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        m_session = std::make_unique<platform::qt::QtSession>(m_programName, "", nullptr);
    }
    void TearDown() override { m_session.reset(); }

private:
    const char* m_programName;
    std::unique_ptr<platform::qt::QtSession> m_session;
};

// Registers the toolkit for the whole test program; call once, from a namespace-scope
// initialiser.
inline testing::Environment* AddQtToolkit(const char* programName)
{
    return testing::AddGlobalTestEnvironment(new QtToolkitEnvironment(programName));
}

} // namespace test_support
