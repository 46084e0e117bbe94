#pragma once

#include "FixtureDatabase.h"

/// The data controls' database: a throw-away embedded file registered in the session, with "Data_Base" attached.
using TestDatabase = FixtureDatabase;
