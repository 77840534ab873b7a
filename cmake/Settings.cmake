# Build-time settings of the program. They are compiled into a generated header;
# nothing is read from a file or the command line at run time.
set(KELVARO_CONTENT_KEY "614" CACHE STRING "Key text of the record content cipher")
set(KELVARO_SITE_MAIN "http://www.tessaly.example" CACHE STRING "The publisher's main web site (scheme and host)")
set(KELVARO_SITE_OFFICIAL "http://www.tessaly-net.example" CACHE STRING "The official site named on the About page (scheme and host)")
set(KELVARO_SITE_SISTER "http://www.orvane.example" CACHE STRING "The sister site named on the bottom label (scheme and host)")
set(KELVARO_CONTACT_EMAIL "service@tessaly.example" CACHE STRING "Contact e-mail shown on the About page")
set(KELVARO_CHAT_GROUP "20130119" CACHE STRING "Chat-group number shown in the status bar")
set(KELVARO_SCREENSHOT_URL "${KELVARO_SITE_MAIN}/Data/Kelvaro/screenshot.png" CACHE STRING
  "Where software centres fetch the package's screenshot (docs/screenshot-record.png)")
set(KELVARO_EMBED_MDB "${CMAKE_SOURCE_DIR}/resources/kelvaro-standin.mdb" CACHE FILEPATH
  "The Jet 4.0 database the program embeds")

# A value as the inside of a C++ string literal: it compiles to the very same
# text, whatever quotes, backslashes or line breaks it holds ("?" too, so that
# no "??x" reads as a trigraph).
function(kelvaro_string_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "?" "\\?" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Writes KelvaroSettings.h into folder from the KELVARO_<setting> variables
# seen where it is called.
function(kelvaro_write_settings_header folder)
  foreach(setting CONTENT_KEY SITE_MAIN SITE_OFFICIAL SITE_SISTER CONTACT_EMAIL CHAT_GROUP)
    kelvaro_string_literal(KELVARO_${setting}_LITERAL "${KELVARO_${setting}}")
  endforeach()
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/KelvaroSettings.h.in ${folder}/KelvaroSettings.h @ONLY)
endfunction()

set(KELVARO_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
kelvaro_write_settings_header(${KELVARO_GENERATED_DIR})
add_library(kelvaro_settings INTERFACE)
target_include_directories(kelvaro_settings INTERFACE ${KELVARO_GENERATED_DIR})
