// Precompiled once and included first in every test source: the libraries' headers and
// GoogleTest's, and what the fixtures use to make and run job sites.
#pragma once

#include "rigtally_pch.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
