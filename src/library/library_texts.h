// The library's messages to the user, one constant each, shared by quor and quorctl.
#pragma once

namespace quor::library_text {

// "%s": the library's file or address.
inline constexpr char kCannotOpen[] = "记录库:%s\n不能打开!";
inline constexpr char kNotALibrary[] = "记录库:%s\n不是记录库,没有改动它.";
// "%d": the library's schema version, then this program's.
inline constexpr char kNewerSchema[] =
    "记录库的版本(%d)比本程序能用的版本(%d)新,请使用新版本的程序.记录库没有改动.";
inline constexpr char kWorkingWithout[] = "本次不使用记录库.";
// "%lld": the entry's number.
inline constexpr char kAdded[] = "已加入记录库,编号%lld.";
inline constexpr char kAlreadyPresent[] = "记录库中已有此记录文件,编号%lld.";
inline constexpr char kCannotAdd[] = "不能加入记录库!";
inline constexpr char kNoEntry[] = "记录库中没有编号为%lld的记录.";
inline constexpr char kAltered[] = "记录库中编号%lld的记录已被改动!";
inline constexpr char kAllIntact[] = "记录库中的%lld条记录都没有改动.";
inline constexpr char kTooLarge[] = "文件太大,不是记录文件";
// The data view's name of a logger's records across recordings; "%s" its number.
inline constexpr char kHistoryName[] = "%s_历史记录";
inline constexpr char kFailed[] = "记录库出错!";

}  // namespace quor::library_text
