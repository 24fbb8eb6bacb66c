#pragma once
// A member list: the names and member pointers of a plain record, declared once by the record itself,
//
//     static constexpr auto Members() {
//         return std::tuple{Reflect::Member{"Id", &Row::Id_}, Reflect::Member{"Desc", &Row::Desc_}};
//     }
//
// so that readers, writers and logs can walk the members by name, in the declared order, without a copy
// of the list anywhere else. A member may be private: the record hands out the pointers itself.

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Reflect {

template <class T, class M>
struct Member {
    const char* name;
    M T::*pointer;

    using Owner = T;
    using Type = M;

    constexpr const M& Get(const T& owner) const { return owner.*pointer; }
    constexpr M& Get(T& owner) const { return owner.*pointer; }
};

template <class T, class M>
Member(const char*, M T::*) -> Member<T, M>;

// A record that declares its member list.
template <class T>
concept HasMembers = requires {
    T::Members();
};

// Calls fn(name, value) for every member of obj, in declared order (value is const for a const obj).
template <HasMembers T, class Fn>
constexpr void ForEachMember(T& obj, Fn&& fn) {
    std::apply([&](const auto&... member) { (fn(member.name, member.Get(obj)), ...); },
               std::remove_cv_t<T>::Members());
}

// The number of declared members.
template <HasMembers T>
constexpr std::size_t MemberCount() {
    return std::tuple_size_v<decltype(T::Members())>;
}

}  // namespace Reflect
