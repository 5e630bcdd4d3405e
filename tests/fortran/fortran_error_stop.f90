! A property the module cannot compute, asked for without stat: the program ends with error stop
! and the library's words (expect_error_stop.cmake checks both).
program fortran_error_stop
  use, intrinsic :: iso_c_binding, only: c_double
  use d2o, only: iapws2017_saturation_pressure
  implicit none
  print *, iapws2017_saturation_pressure(700d0)
  print '(a)', 'fortran_error_stop: went on after the failure'
end program
