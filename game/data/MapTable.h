#pragma once
// cfg::MapTable: a table file of many rows, kept in file order (DataList) and by key (DataMap).
//
// File: a signed 32-bit count (0 or less: an empty table), then that many rows. Two rows with one key fail
// the load. Rows live as long as the table; DataMap points into DataList, so a table is not copyable.

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "game/data/ByteReader.h"
#include "game/data/TableBase.h"
#include "platform/core/Format.h"

namespace cfg {

// KeyOf: the row's key getter (&VexaTask::Id).
template <class Row, auto KeyOf>
class MapTable : public TableBase {
public:
    using RowType = Row;
    using Key = std::remove_cvref_t<std::invoke_result_t<decltype(KeyOf), const Row&>>;

    // Reads the rows; tableName ("Game.TbTask") names the table in errors.
    MapTable(ByteReader& buf, const char* tableName) : name_(tableName) {
        const int32_t count = buf.ReadInt();
        for (int32_t i = 0; i < count; ++i) {
            list_.emplace_back(buf);
        }
        map_.reserve(list_.size());
        for (const Row& row : list_) {
            const Key& key = std::invoke(KeyOf, row);
            if (!map_.emplace(key, &row).second) {
                throw SerializationError(Core::Format("{0}: duplicate key {1}", name_, key));
            }
        }
    }
    MapTable(const MapTable&) = delete;
    MapTable& operator=(const MapTable&) = delete;

    // The rows in file order.
    const std::vector<Row>& DataList() const { return list_; }
    // The rows by key.
    const std::unordered_map<Key, const Row*>& DataMap() const { return map_; }

    // The row of that key; throws std::out_of_range when there is none.
    const Row& Get(const Key& key) const {
        if (const Row* row = GetOrDefault(key)) {
            return *row;
        }
        throw std::out_of_range(Core::Format("{0}: no row with key {1}", name_, key));
    }
    const Row& operator[](const Key& key) const { return Get(key); }
    // The row of that key, or nullptr.
    const Row* GetOrDefault(const Key& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : it->second;
    }

    void Resolve(const Registry& tables) override {
        for (Row& row : list_) {
            row.Resolve(tables);
        }
    }
    void TranslateText(const Translator& translator) override {
        for (Row& row : list_) {
            row.TranslateText(translator);
        }
    }

private:
    const char* name_;
    std::vector<Row> list_;
    std::unordered_map<Key, const Row*> map_;
};

}  // namespace cfg
