# MPFR (Debian: libmpfr-dev), the correctly rounded reference that the
# tests and the measurements check the model's power against. Only they
# link it; the program never does.
if(NOT TARGET blgrowth_mpfr)
  find_path(BLGROWTH_MPFR_INCLUDE_DIR mpfr.h REQUIRED DOC "MPFR's header (Debian: libmpfr-dev)")
  find_library(BLGROWTH_MPFR_LIBRARY mpfr REQUIRED DOC "MPFR (Debian: libmpfr-dev)")
  find_library(BLGROWTH_GMP_LIBRARY gmp REQUIRED DOC "GMP, which MPFR is built on")
  add_library(blgrowth_mpfr INTERFACE IMPORTED GLOBAL)
  target_include_directories(blgrowth_mpfr INTERFACE ${BLGROWTH_MPFR_INCLUDE_DIR})
  target_link_libraries(blgrowth_mpfr INTERFACE ${BLGROWTH_MPFR_LIBRARY} ${BLGROWTH_GMP_LIBRARY})
endif()
