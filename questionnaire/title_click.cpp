/*
 * Reads Label1's caption at click time, so milestone texts are shown too.
 */
#include "questionnaire/title_click.h"

#include "platform/message_box.h"
#include "questionnaire/form1.h"

void titleClicked(Form1 &form)
{
    ShowMessage(form.Label1.Caption());
}
