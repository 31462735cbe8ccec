#pragma once

// Opens, saves, deletes and fills record pages. One instance, `recordManager`.
class RecordManager {
public:
    virtual ~RecordManager() = default;
};
