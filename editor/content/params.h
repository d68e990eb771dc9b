#pragma once
// Comma parameter lists: a field's switches and numbers ("sl", "isp2",
// "fnt ARIAL"), with an image item ("{\img..." or "{\pic...") in the stored
// form; also the route-colour text and the console parameter string. Items
// are never trimmed one by one; a list or key passed by reference comes
// back trimmed. Keys match with regard to case, except the first test
// whether the key occurs anywhere in the list.
#include <QString>

namespace content {

// `list` and `item` trimmed; a non-empty item appended after a comma (or
// becoming the list when the list is empty).
void AddParam(QString& list, QString& item);
// Takes every item holding "{\img" (any case) or "{\pic" out of the list and
// gives the last of them; empty (the list only trimmed) when there is none.
QString TakeImageParam(QString& list);
// Drops every item that begins with `key` exactly.
void RemoveParam(QString& list, QString& key);
// The trimmed rest of the first item that begins with `key`; empty when none.
QString GetParamValue(QString& list, const QString& key);
// The number after `key` in the first item holding the key that is
// followed by a number, untrimmed; empty when none.
QString GetParamNumber(QString& list, QString& key);
// Replaces the first item holding key + "=" with key + "=" + value; never
// adds an item.
void SetParamValue(QString& list, const QString& key, const QString& value);

}  // namespace content
