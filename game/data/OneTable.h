#pragma once
// cfg::OneTable: a table file of exactly one row: a count that must be 1, then the row.

#include <cstdint>

#include "game/data/ByteReader.h"
#include "game/data/TableBase.h"

namespace cfg {

template <class Row>
class OneTable : public TableBase {
public:
    using RowType = Row;

    explicit OneTable(ByteReader& buf) {
        if (buf.ReadInt() != 1) {
            throw SerializationError("table mode=one, but size != 1");
        }
        data_ = Row(buf);
    }

    // The one row.
    const Row& Data() const { return data_; }

    void Resolve(const Registry& tables) override { data_.Resolve(tables); }
    void TranslateText(const Translator& translator) override { data_.TranslateText(translator); }

private:
    Row data_;
};

}  // namespace cfg
