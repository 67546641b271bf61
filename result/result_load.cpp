// The score is drawn first, always, so the shared generator advances the same way
// whether or not a bonus name then replaces it.
#include "result/result_load.h"

#include "platform/loose_value.h"
#include "platform/runtime.h"
#include "questionnaire/form1.h"
#include "result/form2.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Names that earn the bonus score, each compared with the whole text of its own box.
// Entries 1 to 10 are one given name in ten spellings, "ё" and "е" both.
const QString HisBonusList[] = {
    u"Алексей"_s, u"алексей"_s, u"Алёша"_s, u"алёша"_s, u"Алеша"_s, u"алеша"_s, u"лёша"_s,
    u"Лёша"_s,    u"Леша"_s,    u"леша"_s,  u"Хуй"_s,   u"ХУЙ"_s,   u"Член"_s,  u"хуй"_s,
};
const QString HerBonusList[] = {
    u"Сиськи"_s, u"Биг сиськи"_s, u"Сисяндры"_s, u"Сиськодром"_s,
};

const QString BonusScore = u"500"_s;

bool onList(const QString &name, const auto &list)
{
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

} // namespace

void resultLoaded(Form2 &form)
{
    const QString his = form.questionnaire.Text1.Text();
    const QString her = form.questionnaire.Text2.Text();

    LooseValue score = LooseValue::fromNumber(
        runtime::LastOfNDraw(runtime::CurrentSecond() + 1, 60, 41));
    if (onList(his, HisBonusList) || onList(her, HerBonusList))
        score = LooseValue::fromText(BonusScore);
    const QString percent = score.text() + u"%"_s;

    form.Label1.setCaption(u"Совместимость: "_s + percent);
    form.Label2.setCaption(runtime::ReplaceAll(form.Label2.Caption(), u"#%"_s, percent));
    // The names go in after the replacement, so a "#%" in a name stays as typed.
    form.Label2.setCaption(form.Label2.Caption() + u"\r\n"_s + his + u" и "_s + her
                           + u", у Вас полюбому всё будет клааассно) Мутите)"_s);
}
