! The Fortran module d2o: the release's verification values through a state given by (T, rho)
! and back by (p, T), the saturation state, the fields of the states as the single functions give
! them, the elemental functions on an array, reference states found again from (p, u), (rho, u)
! and (h, s) and by a pair chosen at run time, the types' sizes those of the C structs, the named
! coefficients, derivatives and saturation slopes of the formulation evaluated at 50 digits
! (tests/data/iapws2017-*.csv), a legacy value,
! and failures taken with stat and errmsg, after which the program goes on. Prints one line per
! failed check and stops with status 1 when any failed.
program fortran_test
  use, intrinsic :: iso_c_binding, only: c_double, c_float, c_size_t, c_sizeof
  use, intrinsic :: ieee_arithmetic, only: ieee_is_nan
  use d2o
  implicit none
  ! The release's molar units to ours: M = 20.027508 g/mol.
  real(c_double), parameter :: molar_mass = 20.027508d0
  integer :: failures = 0

  ! The sizes of the C structs (c_sizes.c).
  interface
    pure integer(c_size_t) function c_state_size() bind(c, name='d2o_test_state_size')
      import :: c_size_t
    end function
    pure integer(c_size_t) function c_saturation_size() bind(c, name='d2o_test_saturation_size')
      import :: c_size_t
    end function
    pure integer(c_size_t) function c_saturation_slopes_size() &
        bind(c, name='d2o_test_saturation_slopes_size')
      import :: c_size_t
    end function
  end interface

  call verification_values()
  call states_by_energies()
  call derivatives()
  call legacy_values()
  call failures_taken()
  if (failures > 0) error stop 1
  print '(a)', 'fortran_test: all checks passed'

contains

  subroutine check(passed, what)
    logical, intent(in) :: passed
    character(len=*), intent(in) :: what
    if (.not. passed) then
      print '(2a)', 'fortran_test: FAILED: ', what
      failures = failures + 1
    end if
  end subroutine

  ! Within half a unit in the 9th significant digit of the printed value.
  logical function agrees(actual, expected)
    real(c_double), intent(in) :: actual, expected
    agrees = abs(actual - expected) <= 0.5d-8 * abs(expected)
  end function

  subroutine verification_values()
    type(iapws2017_state) :: by_density, by_pressure
    type(iapws2017_saturation) :: saturation
    real(c_double) :: pressures(2), single(3)
    integer :: ios

    ! 300 K, 55.126 mol/dm3: p = 0.0529123711 MPa, cv = 83.3839128 J/(mol K), w = 1403.74625 m/s,
    ! s = 6.73910582 J/(mol K).
    call iapws2017_state_trho(300d0, 55.126d0 * molar_mass, by_density, stat=ios)
    call check(ios == D2O_OK, 'state_trho succeeds')
    call check(agrees(by_density%p, 0.529123711d-1 * 1d3), 'state_trho: p')
    call check(agrees(by_density%cv, 0.833839128d2 / molar_mass), 'state_trho: cv')
    call check(agrees(by_density%w, 0.140374625d4), 'state_trho: w')
    call check(agrees(by_density%s, 0.673910582d1 / molar_mass), 'state_trho: s')
    call check(by_density%phase == D2O_PHASE_LIQUID .and. ieee_is_nan(by_density%x), &
               'state_trho: liquid, no vapour fraction')
    call check(iapws2017_phase_name(by_density%phase) == 'liquid', 'phase name')

    ! Without stat: a state it computes needs none.
    call iapws2017_state_pt(by_density%p, 300d0, by_pressure)
    call check(agrees(by_pressure%rho, 55.126d0 * molar_mass), 'state_pt: rho')

    ! Saturation at 450 K: p = 0.921212105 MPa, rho' = 49.2937575, rho'' = 0.264075691 mol/dm3.
    call iapws2017_saturation_by_temperature(450d0, saturation)
    call check(agrees(saturation%p, 0.921212105d3), 'saturation: p')
    call check(agrees(saturation%liquid%rho, 0.492937575d2 * molar_mass), 'saturation: liquid rho')
    call check(agrees(saturation%vapour%rho, 0.264075691d0 * molar_mass), 'saturation: vapour rho')

    ! The type's fields where the C struct has them: those of the single functions, bit for bit
    ! (each evaluated apart: the functions are impure, for their record of the last failure).
    single = [iapws2017_surface_tension(450d0), iapws2017_saturated_liquid_enthalpy(450d0), &
              iapws2017_saturated_vapour_enthalpy(450d0)]
    call check(saturation%sigma == single(1) .and. saturation%liquid%sigma == single(1) .and. &
               saturation%liquid%h == single(2) .and. saturation%vapour%h == single(3), &
               'saturation: sigma and h as the single functions give them')
    ! 100 MPa, 800 K: beyond the viscosity's range (775 K), within the conductivity's (825 K).
    call iapws2017_state_pt(1d5, 800d0, by_pressure)
    single = [iapws2017_density(1d5, 800d0), &
              iapws2017_thermal_conductivity(800d0, by_pressure%rho), &
              iapws2017_viscosity(800d0, by_pressure%rho)]
    ! The transport properties of a state and those of its (T, rho) agree to the rounding of the
    ! density's reduction (rho / rho_c), not always to the bit.
    call check(by_pressure%rho == single(1) .and. &
               abs(by_pressure%k - single(2)) <= 1d-13 * single(2) .and. &
               abs(by_pressure%mu - single(3)) <= 1d-13 * single(3) .and. &
               ieee_is_nan(by_pressure%sigma) .and. &
               by_pressure%mu_extrapolated == 1 .and. by_pressure%k_extrapolated == 0, &
               'state_pt: rho, k, mu as the single functions give them, the flags')

    ! Elemental, on an array: the saturation pressures at 450 K and at 280 K (0.823054058 kPa).
    pressures = iapws2017_saturation_pressure([450d0, 280d0])
    call check(agrees(pressures(1), 0.921212105d3) .and. agrees(pressures(2), 0.823054058d0), &
               'saturation_pressure on an array')
  end subroutine

  logical function within(actual, expected, relative)
    real(c_double), intent(in) :: actual, expected, relative
    within = abs(actual - expected) <= relative * abs(expected)
  end function

  ! States (p, T) of the iapws package's reference tables and a two-phase one (1000 kPa, x = 0.5,
  ! u = h - p v), found again from (p, u), (rho, u) and (h, s); a liquid's pressure from its
  ! density or its (h, s) only to what the file's digits of them move it.
  subroutine states_by_energies()
    ! p, T, rho, u, h, s, x (-1: single-phase)
    real(c_double), parameter :: states(7, 4) = reshape([ &
      1000d0, 400d0, 1040.55398517d0, 513.5735354d0, 514.534562d0, 1.535100258d0, -1d0, &
      10d0, 450d0, 0.0535622021602d0, 2439.087071d0, 2625.785892d0, 8.10678087d0, -1d0, &
      20000d0, 640d0, 171.884752125d0, 2204.501056d0, 2320.85809d0, 4.743089807d0, -1d0, &
      1000d0, 453.494397144763d0, 1d0 / 0.0879162818329d0, &
      1657.02324318d0 - 1000d0 * 0.0879162818329d0, 1657.02324318d0, 4.08607788003d0, 0.5d0], &
      [7, 4])
    type(iapws2017_state) :: found(4)
    type(refusal) :: refused
    real(c_double) :: p, T, rho, u, h, s, x, pressure_tolerance
    integer :: i, k, ios
    character(len=200) :: message
    do i = 1, size(states, 2)
      p = states(1, i); T = states(2, i); rho = states(3, i); u = states(4, i)
      h = states(5, i); s = states(6, i); x = states(7, i)
      call iapws2017_state_pu(p, u, found(1))
      call iapws2017_state_rhou(rho, u, found(2))
      call iapws2017_state_hs(h, s, found(3), stat=ios)
      call check(ios == D2O_OK, 'state_hs succeeds')
      call iapws2017_state_by_pair(D2O_PAIR_HS, h, s, found(4), &
                                   properties=D2O_PROPERTIES_THERMODYNAMIC)
      do k = 1, 4
        pressure_tolerance = 1d-8
        if (k > 1 .and. found(k)%rho > 500d0) pressure_tolerance = 1d-5
        call check(within(found(k)%T, T, 1d-8) .and. &
                   within(found(k)%p, p, pressure_tolerance), 'a state by its energies: p, T')
        if (x < 0) then
          call check(found(k)%phase /= D2O_PHASE_TWO_PHASE .and. ieee_is_nan(found(k)%x), &
                     'a single-phase state by its energies')
        else
          call check(found(k)%phase == D2O_PHASE_TWO_PHASE .and. within(found(k)%x, x, 1d-8), &
                     'a two-phase state by its energies: x')
        end if
      end do
      call check(found(4)%h == found(3)%h .and. found(4)%s == found(3)%s .and. &
                 ieee_is_nan(found(4)%mu) .and. ieee_is_nan(found(4)%k), &
                 'state_by_pair(D2O_PAIR_HS), thermodynamic: state_hs without transport')
    end do
    ! An internal energy below the fluid's at 1000 kPa, and a pair of no enumeration.
    call iapws2017_state_pu(1000d0, -500d0, found(1), stat=ios, errmsg=message)
    call error_refusal(refused)
    call check(ios /= D2O_OK .and. refused%quantity == D2O_QUANTITY_INTERNAL_ENERGY .and. &
               refused%value == -500d0, 'state_pu(u = -500 kJ/kg): the internal energy refused')
    call check(quantity_name(refused%quantity) == 'internal_energy', 'quantity name')
    call iapws2017_state_by_pair(9, 1000d0, 400d0, found(1), stat=ios, errmsg=message)
    call check(ios == D2O_INVALID_ARGUMENT .and. index(message, 'pair 9') > 0, &
               'state_by_pair(9): invalid_argument')
  end subroutine

  ! Within 1e-9 relative of a value of the fixtures.
  logical function near(actual, expected)
    real(c_double), intent(in) :: actual, expected
    near = abs(actual - expected) <= 1d-9 * abs(expected)
  end function

  subroutine derivatives()
    type(iapws2017_state) :: state, mixture
    type(iapws2017_saturation) :: saturation
    type(iapws2017_saturation_slopes) :: slopes
    real(c_double) :: by_pt(2)
    integer :: ios

    call check(c_sizeof(state) == c_state_size() .and. &
               c_sizeof(saturation) == c_saturation_size() .and. &
               c_sizeof(slopes) == c_saturation_slopes_size(), &
               'the types have the C structs'' sizes')

    ! Liquid at 10 MPa, 573.15 K (iapws2017-coefficients.csv, iapws2017-derivatives.csv).
    call iapws2017_state_pt(1d4, 573.15d0, state)
    call check(near(state%kappa_T, 0.0032578944921640130259d0) .and. &
               near(state%alpha_p, 0.0033188995238110068727d0) .and. &
               near(state%mu_JT, 0.21210567619519361005d0) .and. &
               near(state%isentropic_exponent, 56.379541221289141995d0) .and. &
               near(state%internal_pressure, 573.88240216114226132d0), 'the named coefficients')
    ! Elemental in the quantity: (dh/dp)_T and (ds/dp)_T.
    by_pt = iapws2017_derivative(state, [D2O_VARIABLE_H, D2O_VARIABLE_S], D2O_VARIABLE_P, &
                                 D2O_VARIABLE_T)
    call check(near(by_pt(1), -0.00114512631892203284d0) .and. &
               near(by_pt(2), -4.212418926296330741d-6), '(dh/dp)_T and (ds/dp)_T')
    call check(near(iapws2017_derivative(state, D2O_VARIABLE_P, D2O_VARIABLE_T, D2O_VARIABLE_RHO), &
                    1018.7252938343230591d0), '(dp/dT)_rho')
    call check(near(iapws2017_derivative(state, D2O_VARIABLE_T, D2O_VARIABLE_P, D2O_VARIABLE_H), &
                    2.1210567619519361005d-4), '(dT/dp)_h')
    call check(iapws2017_variable_name(D2O_VARIABLE_RHO) == 'rho', 'variable name')

    ! The slopes along the saturation curve at 450 K (iapws2017-saturation-derivatives.csv).
    call iapws2017_saturation_by_temperature(450d0, saturation)
    call iapws2017_saturation_derivatives(saturation, slopes, stat=ios)
    call check(ios == D2O_OK .and. near(slopes%dp_dT, 21.823464462246083151d0) .and. &
               near(slopes%drho_liquid_dT, -1.1859461361910400759d0) .and. &
               near(slopes%drho_vapour_dT, 0.11962956055908279916d0) .and. &
               near(slopes%dh_liquid_dp, 0.19523441081018762786d0) .and. &
               near(slopes%dh_vapour_dp, 0.039549735050684676293d0), 'saturation slopes at 450 K')

    ! A two-phase state has no coefficients (and no derivative: test its phase first).
    call iapws2017_state_px(1d3, 0.25d0, mixture)
    call check(mixture%phase == D2O_PHASE_TWO_PHASE .and. ieee_is_nan(mixture%kappa_T) .and. &
               ieee_is_nan(mixture%internal_pressure), 'two-phase: no named coefficients')
  end subroutine

  subroutine legacy_values()
    type(single_phase_values) :: row
    character(len=32) :: printed
    ! T = 643.89 K: the reduced temperature and every power of it are 0, so p = pc exactly.
    call check(saturation_pressure(643.89_c_float) == 21660.0_c_float, &
               'legacy saturation_pressure(643.89) == 21660 kPa')
    ! The single-phase table at 1000 kPa, 180 deg C prints v = .0010168 m3/kg, h = 739.6 kJ/kg.
    call single_phase_row(1000.0_c_float, real(180.0d0 + real(273.15, c_double), c_float), row)
    write (printed, '(f9.7, 1x, f5.1)') row%volume, row%enthalpy
    call check(printed == '0.0010168 739.6', 'legacy single_phase_row: v and h')
  end subroutine

  subroutine failures_taken()
    type(iapws2017_state) :: state
    type(iapws2017_saturation) :: saturation
    type(refusal) :: refused
    character(len=200) :: message
    integer :: ios

    message = 'untouched'
    call iapws2017_state_pt(1000d0, 400d0, state, stat=ios, errmsg=message)
    call check(ios == 0 .and. message == 'untouched', 'success: stat 0, errmsg untouched')

    ! Solid: ice VI at 1000 MPa, 280 K.
    call iapws2017_state_pt(1d6, 280d0, state, stat=ios, errmsg=message)
    call check(ios == D2O_SOLID_PHASE, 'state_pt(1000 MPa, 280 K): solid_phase')
    call check(index(message, 'ice VI') > 0, 'errmsg names the ice')
    call check(error_kind_name(ios) == 'solid_phase', 'kind name')

    ! Above the critical temperature, with stat alone: the refusal as numbers.
    call iapws2017_saturation_by_temperature(700d0, saturation, stat=ios)
    call check(ios == D2O_TEMPERATURE_OUT_OF_RANGE, 'saturation at 700 K: temperature_out_of_range')
    call error_refusal(refused)
    call check(refused%quantity == D2O_QUANTITY_TEMPERATURE .and. refused%value == 700d0 .and. &
               refused%limit > 643.84d0 .and. refused%limit < 643.85d0, &
               'the refusal: temperature 700 K, limit the critical temperature')
    call check(index(error_message(), '700 K') > 0, 'error_message names 700 K')
  end subroutine

end program
