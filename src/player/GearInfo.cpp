#include "player/GearInfo.h"

#include "player/RXShell.h"
#include "player/TableRegistry.h"

void GearInfo::init() {
    // A re-initialised profile must not carry an earlier account's stats in its worn list.
    for (int i = 0; i < kValues; ++i) set(i, 0);
    set(PRESENCE, -1);
}

void GearInfo::calBaseStat() {
    if (!isPresent()) return;
    const RXExcel& names = TableRegistry::Instance()->getTable("string_gearname_" + TableRegistry::languageCode());
    // The single space stays when the prefix row is empty: the texts were laid out with it.
    name = names.getString(get(NAME_PREFIX).getInt()) + " " + names.getString(get(NAME_BASE).getInt());
    RXShell& shell = RXShell::get();
    const int grade = get(GRADE).getInt();
    title = "<c" + shell.gradeColor(grade) + ">[" + shell.gradeTitle(grade) + "] " + name + "</c>";
}

void GearInfo::copyFrom(const GearInfo* other) {
    if (!other || other == this) return;
    GearInfo* from = const_cast<GearInfo*>(other);
    for (int i = 0; i < kValues; ++i) set(i, from->get(i).get());
    name = other->name;
    title = other->title;
}
