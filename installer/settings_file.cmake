# Writes the shipped tibro.ini (OUT): the template's lines (TEMPLATE), then
# the [signtypes] section of the sign-type template (SIGNTYPES), all in
# CR LF lines as the editor writes its settings.
file(READ ${TEMPLATE} head)
file(READ ${SIGNTYPES} types)
# The section's header line, not a mention of it in a comment.
set(types "\n${types}")
string(FIND "${types}" "\n[signtypes]" at)
if(at LESS 0)
  message(FATAL_ERROR "${SIGNTYPES} has no [signtypes] section")
endif()
math(EXPR at "${at} + 1")
string(SUBSTRING "${types}" ${at} -1 types)
set(text "${head}${types}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
