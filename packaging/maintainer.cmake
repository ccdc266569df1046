# Read by cpack when it makes the package: the maintainer comes from the
# packager's environment as Debian's tools take it (DEBFULLNAME and DEBEMAIL;
# DEBEMAIL may also be "Name <address>", and EMAIL stands in for it), else the
# default set in packaging/CMakeLists.txt.
set(maintainer_mail "$ENV{DEBEMAIL}")
if(maintainer_mail STREQUAL "")
  set(maintainer_mail "$ENV{EMAIL}")
endif()
set(maintainer_name "$ENV{DEBFULLNAME}")
if(maintainer_mail MATCHES "^(.*[^ ]) *<([^>]+)>$")
  if(maintainer_name STREQUAL "")
    set(maintainer_name "${CMAKE_MATCH_1}")
  endif()
  set(maintainer_mail "${CMAKE_MATCH_2}")
endif()
if(NOT maintainer_mail STREQUAL "")
  if(maintainer_name STREQUAL "")
    set(maintainer_name "The Chroma Canon developers")
  endif()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer_name} <${maintainer_mail}>")
endif()
