// The library's messages to the user, one constant each, shared by quor and quorctl;
// shown through Tr("LibraryText", ...).
#pragma once

#include "model/tr_text.h"

namespace quor::library_text {

// "%s": the library's file or address.
inline constexpr const char* kCannotOpen = TrNoop("LibraryText", "记录库:%s\n不能打开!");
inline constexpr const char* kNotALibrary =
    TrNoop("LibraryText", "记录库:%s\n不是记录库,没有改动它.");
// "%d": the library's schema version, then this program's.
inline constexpr const char* kNewerSchema = TrNoop(
    "LibraryText", "记录库的版本(%d)比本程序能用的版本(%d)新,请使用新版本的程序.记录库没有改动.");
inline constexpr const char* kWorkingWithout = TrNoop("LibraryText", "本次不使用记录库.");
// "%lld": the entry's number.
inline constexpr const char* kAdded = TrNoop("LibraryText", "已加入记录库,编号%lld.");
inline constexpr const char* kAlreadyPresent =
    TrNoop("LibraryText", "记录库中已有此记录文件,编号%lld.");
inline constexpr const char* kCannotAdd = TrNoop("LibraryText", "不能加入记录库!");
inline constexpr const char* kNoEntry = TrNoop("LibraryText", "记录库中没有编号为%lld的记录.");
inline constexpr const char* kAltered = TrNoop("LibraryText", "记录库中编号%lld的记录已被改动!");
inline constexpr const char* kAllIntact = TrNoop("LibraryText", "记录库中的%lld条记录都没有改动.");
inline constexpr const char* kTooLarge = TrNoop("LibraryText", "文件太大,不是记录文件");
// The data view's name of a logger's records across recordings; "%s" its number.
inline constexpr const char* kHistoryName = TrNoop("LibraryText", "%s_历史记录");
inline constexpr const char* kFailed = TrNoop("LibraryText", "记录库出错!");

}  // namespace quor::library_text
