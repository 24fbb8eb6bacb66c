#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/data/TaskType.h"
#include "game/reflect/Members.h"

namespace cfg::Game {

// A novice task: on task day DayNo (1-based), reach Target of Type.
class VexaTask {
public:
    static constexpr int32_t ID = TypeId("cfg.Game.VexaTask");

    // The fields in file order (declared first: the bodies below use it).
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"Id", &VexaTask::Id_}, Reflect::Member{"Desc", &VexaTask::Desc_},
                          Reflect::Member{"DayNo", &VexaTask::DayNo_},
                          Reflect::Member{"Type", &VexaTask::Type_},
                          Reflect::Member{"Target", &VexaTask::Target_}};
    }

    VexaTask() = default;
    // Reads the fields in file order.
    explicit VexaTask(ByteReader& buf) { ReadValue(buf, *this); }
    static VexaTask DeserializeVexaTask(ByteReader& buf) { return VexaTask(buf); }

    int32_t Id() const { return Id_; }
    const std::string& Desc() const { return Desc_; }
    int32_t DayNo() const { return DayNo_; }
    TaskType Type() const { return Type_; }
    int32_t Target() const { return Target_; }

    int32_t GetTypeId() const { return ID; }
    void Resolve(const Registry&) {}
    void TranslateText(const Translator&) {}
    std::string ToString() const { return BeanText(*this); }

private:
    int32_t Id_ = 0;
    std::string Desc_;
    int32_t DayNo_ = 0;
    TaskType Type_ = TaskType::AD;
    int32_t Target_ = 0;
};

}  // namespace cfg::Game
