# Build-time settings of the program. They are compiled into a generated header;
# nothing is read from a file or the command line at run time.
set(KELVARO_CONTENT_KEY "614" CACHE STRING "Key text of the record content cipher")
set(KELVARO_SITE_MAIN "http://www.tessaly.example" CACHE STRING "The publisher's main web site (scheme and host)")
set(KELVARO_SITE_OFFICIAL "http://www.tessaly-net.example" CACHE STRING "The official site named on the About page (scheme and host)")
set(KELVARO_SITE_SISTER "http://www.orvane.example" CACHE STRING "The sister site named on the bottom label (scheme and host)")
set(KELVARO_CONTACT_EMAIL "service@tessaly.example" CACHE STRING "Contact e-mail shown on the About page")
set(KELVARO_CHAT_GROUP "20130119" CACHE STRING "Chat-group number shown in the status bar")
set(KELVARO_EMBED_MDB "${CMAKE_SOURCE_DIR}/resources/kelvaro-standin.mdb" CACHE FILEPATH
  "The Jet 4.0 database the program embeds")

set(KELVARO_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file(${CMAKE_CURRENT_LIST_DIR}/KelvaroSettings.h.in
  ${KELVARO_GENERATED_DIR}/KelvaroSettings.h @ONLY)
add_library(kelvaro_settings INTERFACE)
target_include_directories(kelvaro_settings INTERFACE ${KELVARO_GENERATED_DIR})
