/*
 * Reading a JSON object into one of these structs goes through the from_json function that the
 * macro lines at the end generate for it. Member names double as JSON keys, so renaming a member
 * changes which key is read. A key absent from the object gives the member its default from the
 * struct, while a value of an incompatible type throws. A new field has to go into both the struct
 * and its macro line, or it is never read.
 */
#pragma once
// The peer of the table benchmarks: plain structs with the tables' fields, filled by the JSON
// library's own struct mapping from the same texts.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace peer {

using StrMap = std::map<std::string, std::string>;
struct Level {
  std::string ID, Path;
  int Order = 0, AnswerID = 0;
  std::string NextID;
  int LockType = 0;
  std::string Img;
};
struct BagItem {
  int ID = 0;
  std::string IconUrl;
  bool IsUse = false;
  std::vector<std::string> UseTarget;
  bool IsShow = false;
  std::string ShowUrl;
  bool IsCanCombine = false;
  int CombineItemID = 0;
  bool IsCanDecompose = false;
  int DecomposeItemID = 0;
  bool IsPile = false;
  int NumPile = 0;
  std::string Sound, CustomDragTemplate;
  std::vector<std::string> Triggers;
};
struct Combine {
  int ID = 0, ItemID = 0;
  std::vector<int> Items, ItemNums;
};
struct Tip {
  int LevelID = 0;
  StrMap LangTxt;
};
struct Answer {
  int LevelID = 0;
  std::string TipImg;
  StrMap LangTxt;
};
struct Achievement {
  int ID = 0;
  std::string Level, Path;
  int Start = 0, BG_Color = 0;
};
// An object without "Type" reads as -1, which keeps it apart from an explicit 0.
struct Channel {
  int ID = 0, Type = -1;
  std::string Info;
  StrMap Others;
};

// These lines must stay in the structs' own namespace, because the library finds the generated
// functions by argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Level, ID, Path, Order, AnswerID, NextID, LockType, Img)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BagItem, ID, IconUrl, IsUse, UseTarget, IsShow, ShowUrl,
                                                IsCanCombine, CombineItemID, IsCanDecompose, DecomposeItemID, IsPile, NumPile, Sound,
                                                CustomDragTemplate, Triggers)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Combine, ID, ItemID, Items, ItemNums)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tip, LevelID, LangTxt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Answer, LevelID, TipImg, LangTxt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Achievement, ID, Level, Path, Start, BG_Color)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Channel, ID, Type, Info, Others)

}  // namespace peer
