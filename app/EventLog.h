#pragma once
// EventLog: the host's JSON-lines record of a run, one object a line, members in a fixed order:
//
//   {"ms":1200,"frame":73,"bus":"FXMoney","data":{"Currency":"PayPal","Money":0.5}}
//   {"ms":1200,"frame":73,"bus":"Refresh","group":"vexa","data":null}
//   {"ms":1300,"frame":79,"audio":"Play","clip":"click","object":"[Audio]","volume":1,"loop":false}
//   {"ms":1300,"frame":79,"screen":"GameUI.prefab","open":true}
//   {"ms":1300,"frame":79,"native":"showReward","args":["Ad_Daily"]}
//   {"ms":0,"frame":1,"http":"GET","path":"/timestamp","status":200}
//   {"ms":0,"frame":1,"log":"Warning","text":"..."}
//
// "ms" is game milliseconds and "frame" the frame count, both from the loop, so a seeded run on the
// virtual clock writes the same lines every time. The group is written only when it is not "default".
// Every text of a line passes the Redactor, and members that name personal data are hidden.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/Redactor.h"

namespace Host {

struct LogStamp {
    int64_t ms = 0;
    int64_t frame = 0;
};

class EventLog {
public:
    using Clock = std::function<LogStamp()>;

    // out and redactor must outlive the log.
    EventLog(std::ostream& out, Clock clock, const Redactor& redactor);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Bus(std::string_view name, std::string_view group, nlohmann::ordered_json data);
    void Audio(std::string_view event, std::string_view clip, std::string_view object, float volume,
               bool loop);
    void Screen(std::string_view name, bool open);
    void Native(std::string_view method, nlohmann::ordered_json args);
    // Only the path of the address is written: no host, no query.
    void Http(std::string_view method, std::string_view url, int status);
    void Log(std::string_view level, std::string_view text);

    void Flush();
    int64_t Lines() const { return lines_; }

    // The path of an address: "http://h:1/a/b?q" -> "/a/b"; "/" when there is none.
    static std::string UrlPath(std::string_view url);
    // A float as the shortest decimal that reads back as that float (0.1f -> 0.1, not 0.100000001).
    static double ShortFloat(float value);

private:
    nlohmann::ordered_json Head() const;
    void Write(nlohmann::ordered_json line);
    void Clean(nlohmann::ordered_json& value) const;

    std::ostream& out_;
    Clock clock_;
    const Redactor& redactor_;
    int64_t lines_ = 0;
};

}  // namespace Host
