program example
  use d2o
  implicit none
  type(iapws2017_state) :: s
  type(refusal) :: r
  character(len=200) :: msg
  double precision :: p(2) = [100d0, 1d6]  ! kPa: liquid at 300 K, then ice VI
  integer :: i, ios
  do i = 1, 2
    call iapws2017_state_pt(p(i), 300d0, s, stat=ios, errmsg=msg)  ! no stat: error stop
    if (ios == 0) then
      print '(a, ": rho = ", f0.4, " kg/m3, h = ", f0.4, " kJ/kg, s = ", f7.5, " kJ/(kg K)")', &
        iapws2017_phase_name(s%phase), s%rho, s%h, s%s
    else
      call error_refusal(r)
      print '("error ", a, ": ", a, /, "  refused ", a, 1x, f0.1, ", limit ", f0.1)', &
        error_kind_name(ios), trim(msg), quantity_name(r%quantity), r%value, r%limit
    end if
  end do
end program
