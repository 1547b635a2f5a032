#include <sqlite3.h>

// The engine opens its connections without SQLite's lock on every call; the floors' connections
// must not pay for it either, or they would be slower than the same reads done directly.
namespace {
const int kFloorConnections = sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
}
