#pragma once
// The indexes the searches and the numbering rely on (data/indexes.sql), added to a database
// made before they were: run at every start, a no-op once they are there.
namespace platform {
class SqlExecutor;
}

namespace shell {

void addMissingIndexes(platform::SqlExecutor &database);

} // namespace shell
