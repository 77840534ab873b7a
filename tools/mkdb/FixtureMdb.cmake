# kelvaro_fixture_mdb(<name> <source.jsonl> [KEY <key>])
#
# Builds ${CMAKE_BINARY_DIR}/fixtures/<name>.mdb from a JSON Lines source with
# kelvaro-mkdb at build time, and a target fixture_mdb_<name> that produces it.
# Sets <name>_MDB in the caller's scope to the file's path. A relative source
# path is taken from the calling CMakeLists.txt's folder.
function(kelvaro_fixture_mdb name source)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "KEY" "")
  get_filename_component(source_path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(output "${CMAKE_BINARY_DIR}/fixtures/${name}.mdb")
  set(key_args "")
  if(DEFINED arg_KEY)
    set(key_args --key "${arg_KEY}")
  endif()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fixtures"
    COMMAND $<TARGET_FILE:kelvaro-mkdb> ${key_args} "${source_path}" "${output}"
    DEPENDS kelvaro-mkdb "${source_path}"
    COMMENT "Building fixture database ${name}.mdb"
    VERBATIM)
  add_custom_target(fixture_mdb_${name} DEPENDS "${output}")
  set(${name}_MDB "${output}" PARENT_SCOPE)
endfunction()
