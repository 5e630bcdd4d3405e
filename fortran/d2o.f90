! The Fortran module d2o: heavy-water properties over the C interface <d2o/c_api.h>, in its units
! (T in K, p in kPa, rho in kg/m3, v in m3/kg, u and h in kJ/kg, s, cv, cp in kJ/(kg K), w in m/s,
! mu in uPa s, k in mW/(m K), nu and a in mm2/s, sigma in mN/m).
!
! - The single properties are elemental functions: iapws2017_density(p, T) of IAPWS-2017 in
!   real(c_double), saturation_pressure(T) of the legacy tables in real(c_float), on scalars or on
!   arrays of one shape. A state they cannot compute ends the program with error stop and the
!   library's words for it.
! - iapws2017_derivative(state, of, with_respect_to, holding) is elemental too: the first partial
!   derivative of a state (D2O_VARIABLE_P, ...), in the units of the two quantities; a two-phase
!   state, which has none, ends the program as above (test state%phase first).
! - Whole states, saturation states, their slopes and table rows are subroutines with an
!   optional stat and errmsg, as Fortran's own statements have them: with stat, a failure sets it
!   to the kind of the failure (D2O_TEMPERATURE_OUT_OF_RANGE, ...; 0 on success) and errmsg (when
!   present) to its words, and the program goes on; without stat, error stop with the words.
! - error_message() and error_refusal() give the calling thread's last failure; version() the
!   library's version.
module d2o
  use, intrinsic :: iso_c_binding, only: c_int, c_float, c_double, c_char, c_ptr, c_null_char, &
                                         c_associated, c_f_pointer
  implicit none
  private

  ! The kinds of failure (enum d2o_error_kind), the refused quantities (d2o_quantity), the phases
  ! (d2o_phase) and the viscosity's forms (d2o_viscosity_form).
  integer, parameter, public :: D2O_OK = 0, D2O_TEMPERATURE_OUT_OF_RANGE = 1, &
    D2O_PRESSURE_OUT_OF_RANGE = 2, D2O_NO_STARTING_DENSITY = 3, D2O_NO_CONVERGENCE = 4, &
    D2O_NO_PHASE = 5, D2O_SOLID_PHASE = 6, D2O_FLOATING_POINT = 7, D2O_INVALID_ARGUMENT = 8, &
    D2O_RUNTIME_FAILURE = 9
  integer, parameter, public :: D2O_QUANTITY_NONE = 0, D2O_QUANTITY_TEMPERATURE = 1, &
    D2O_QUANTITY_PRESSURE = 2, D2O_QUANTITY_DENSITY = 3, D2O_QUANTITY_ENTHALPY = 4, &
    D2O_QUANTITY_ENTROPY = 5, D2O_QUANTITY_VAPOUR_FRACTION = 6
  integer, parameter, public :: D2O_PHASE_LIQUID = 0, D2O_PHASE_VAPOUR = 1, &
    D2O_PHASE_SUPERCRITICAL = 2, D2O_PHASE_TWO_PHASE = 3
  integer, parameter, public :: D2O_VISCOSITY_FULL = 0, D2O_VISCOSITY_INDUSTRIAL = 1
  integer, parameter, public :: D2O_QUANTITY_INTERNAL_ENERGY = 7
  ! The pairs of iapws2017_state_by_pair (enum d2o_pair) and the properties it computes
  ! (d2o_properties).
  integer, parameter, public :: D2O_PAIR_PT = 0, D2O_PAIR_TRHO = 1, D2O_PAIR_PH = 2, &
    D2O_PAIR_PS = 3, D2O_PAIR_PU = 4, D2O_PAIR_RHOU = 5, D2O_PAIR_HS = 6, D2O_PAIR_PX = 7, &
    D2O_PAIR_TX = 8
  integer, parameter, public :: D2O_PROPERTIES_ALL = 0, D2O_PROPERTIES_THERMODYNAMIC = 1
  ! The quantities of a derivative (d2o_variable).
  integer, parameter, public :: D2O_VARIABLE_P = 0, D2O_VARIABLE_T = 1, D2O_VARIABLE_RHO = 2, &
    D2O_VARIABLE_V = 3, D2O_VARIABLE_U = 4, D2O_VARIABLE_H = 5, D2O_VARIABLE_S = 6

  ! The structs of the C interface, field for field.
  type, bind(c), public :: refusal
    integer(c_int) :: quantity
    real(c_double) :: value, limit
  end type

  type, bind(c), public :: saturation_row
    real(c_float) :: temperature, pressure, liquid_volume, vapour_volume, liquid_enthalpy, &
      vapour_enthalpy, liquid_internal_energy, vapour_internal_energy
  end type

  type, bind(c), public :: single_phase_values
    real(c_float) :: temperature, volume, enthalpy, internal_energy, entropy
  end type

  type, bind(c), public :: iapws2017_saturation_row
    real(c_double) :: temperature, pressure, liquid_volume, vapour_volume, liquid_enthalpy, &
      vapour_enthalpy, liquid_internal_energy, vapour_internal_energy
  end type

  type, bind(c), public :: iapws2017_single_phase_values
    real(c_double) :: temperature, volume, enthalpy, internal_energy, entropy
  end type

  ! Every property of a state: phase one of D2O_PHASE_..., x NaN outside the two-phase region,
  ! mu_extrapolated and k_extrapolated 1 where the value is an extrapolation; the named
  ! coefficients kappa_T (1/MPa), alpha_p (1/K), mu_JT (K/MPa), isentropic_exponent and
  ! internal_pressure (MPa), NaN with cp in the two-phase region.
  type, bind(c), public :: iapws2017_state
    real(c_double) :: p, T, rho, v, u, h, s, cv, cp, w
    integer(c_int) :: phase
    real(c_double) :: x, mu, k, nu, a, Pr, sigma
    integer(c_int) :: mu_extrapolated, k_extrapolated
    real(c_double) :: kappa_T, alpha_p, mu_JT, isentropic_exponent, internal_pressure
  end type

  type, bind(c), public :: iapws2017_saturation
    real(c_double) :: T, p
    type(iapws2017_state) :: liquid, vapour
    real(c_double) :: sigma
  end type

  ! The slopes along the saturation curve: dp_dT in kPa/K, drho_..._dT in kg/(m3 K),
  ! dh_..._dp in (kJ/kg)/kPa.
  type, bind(c), public :: iapws2017_saturation_slopes
    real(c_double) :: dp_dT, drho_liquid_dT, drho_vapour_dT, dh_liquid_dp, dh_vapour_dp
  end type

  type, bind(c), public :: iapws2017_helmholtz_part
    real(c_double) :: phi, d, dd, t, tt, dt
  end type

  type, bind(c), public :: iapws2017_helmholtz_energy
    real(c_double) :: delta, tau
    type(iapws2017_helmholtz_part) :: ideal, residual
  end type

  public :: version, error_message, error_refusal, error_kind_name, quantity_name, &
    iapws2017_phase_name, iapws2017_variable_name
  public :: saturation_pressure, saturation_temperature, density, internal_energy, enthalpy, &
    entropy, saturated_liquid_volume, saturated_vapour_volume, saturated_liquid_enthalpy, &
    saturated_vapour_enthalpy, saturation_row_by_temperature, saturation_row_by_pressure, &
    single_phase_row
  public :: iapws2017_saturation_pressure, iapws2017_saturation_temperature, iapws2017_density, &
    iapws2017_internal_energy, iapws2017_enthalpy, iapws2017_entropy, &
    iapws2017_saturated_liquid_volume, iapws2017_saturated_vapour_volume, &
    iapws2017_saturated_liquid_enthalpy, iapws2017_saturated_vapour_enthalpy, &
    iapws2017_saturation_row_by_temperature, iapws2017_saturation_row_by_pressure, &
    iapws2017_single_phase_row, iapws2017_viscosity, iapws2017_thermal_conductivity, &
    iapws2017_surface_tension, iapws2017_state_pt, iapws2017_state_trho, iapws2017_state_ph, &
    iapws2017_state_ps, iapws2017_state_px, iapws2017_state_tx, &
    iapws2017_saturation_by_temperature, iapws2017_saturation_by_pressure, &
    iapws2017_derivative, iapws2017_saturation_derivatives, iapws2017_reduced_helmholtz
  public :: iapws2017_state_pu, iapws2017_state_rhou, iapws2017_state_hs, iapws2017_state_by_pair

  ! The shapes of the C functions: a result of one or two arguments, float or double.
  abstract interface
    integer(c_int) function float_of_1(x, y) bind(c)
      import :: c_int, c_float
      real(c_float), value :: x
      real(c_float), intent(out) :: y
    end function
    integer(c_int) function float_of_2(x1, x2, y) bind(c)
      import :: c_int, c_float
      real(c_float), value :: x1, x2
      real(c_float), intent(out) :: y
    end function
    integer(c_int) function double_of_1(x, y) bind(c)
      import :: c_int, c_double
      real(c_double), value :: x
      real(c_double), intent(out) :: y
    end function
    integer(c_int) function double_of_2(x1, x2, y) bind(c)
      import :: c_int, c_double
      real(c_double), value :: x1, x2
      real(c_double), intent(out) :: y
    end function
    integer(c_int) function state_of_2(x1, x2, state) bind(c)
      import :: c_int, c_double, iapws2017_state
      real(c_double), value :: x1, x2
      type(iapws2017_state), intent(out) :: state
    end function
    integer(c_int) function saturation_of_1(x, saturation) bind(c)
      import :: c_int, c_double, iapws2017_saturation
      real(c_double), value :: x
      type(iapws2017_saturation), intent(out) :: saturation
    end function
    integer(c_int) function saturation_row_of_1(x, row) bind(c)
      import :: c_int, c_float, saturation_row
      real(c_float), value :: x
      type(saturation_row), intent(out) :: row
    end function
    integer(c_int) function iapws2017_saturation_row_of_1(x, row) bind(c)
      import :: c_int, c_double, iapws2017_saturation_row
      real(c_double), value :: x
      type(iapws2017_saturation_row), intent(out) :: row
    end function
    type(c_ptr) function text_of(value) bind(c)
      import :: c_int, c_ptr
      integer(c_int), value :: value
    end function
  end interface

  procedure(float_of_1), bind(c, name='d2o_saturation_pressure') :: c_saturation_pressure
  procedure(float_of_1), bind(c, name='d2o_saturation_temperature') :: c_saturation_temperature
  procedure(float_of_2), bind(c, name='d2o_density') :: c_density
  procedure(float_of_2), bind(c, name='d2o_internal_energy') :: c_internal_energy
  procedure(float_of_2), bind(c, name='d2o_enthalpy') :: c_enthalpy
  procedure(float_of_2), bind(c, name='d2o_entropy') :: c_entropy
  procedure(float_of_1), bind(c, name='d2o_saturated_liquid_volume') :: c_saturated_liquid_volume
  procedure(float_of_1), bind(c, name='d2o_saturated_vapour_volume') :: c_saturated_vapour_volume
  procedure(float_of_1), bind(c, name='d2o_saturated_liquid_enthalpy') :: &
    c_saturated_liquid_enthalpy
  procedure(float_of_1), bind(c, name='d2o_saturated_vapour_enthalpy') :: &
    c_saturated_vapour_enthalpy
  procedure(saturation_row_of_1), bind(c, name='d2o_saturation_row_by_temperature') :: &
    c_saturation_row_by_temperature
  procedure(saturation_row_of_1), bind(c, name='d2o_saturation_row_by_pressure') :: &
    c_saturation_row_by_pressure

  procedure(double_of_1), bind(c, name='d2o_iapws2017_saturation_pressure') :: &
    c_iapws2017_saturation_pressure
  procedure(double_of_1), bind(c, name='d2o_iapws2017_saturation_temperature') :: &
    c_iapws2017_saturation_temperature
  procedure(double_of_2), bind(c, name='d2o_iapws2017_density') :: c_iapws2017_density
  procedure(double_of_2), bind(c, name='d2o_iapws2017_internal_energy') :: &
    c_iapws2017_internal_energy
  procedure(double_of_2), bind(c, name='d2o_iapws2017_enthalpy') :: c_iapws2017_enthalpy
  procedure(double_of_2), bind(c, name='d2o_iapws2017_entropy') :: c_iapws2017_entropy
  procedure(double_of_1), bind(c, name='d2o_iapws2017_saturated_liquid_volume') :: &
    c_iapws2017_saturated_liquid_volume
  procedure(double_of_1), bind(c, name='d2o_iapws2017_saturated_vapour_volume') :: &
    c_iapws2017_saturated_vapour_volume
  procedure(double_of_1), bind(c, name='d2o_iapws2017_saturated_liquid_enthalpy') :: &
    c_iapws2017_saturated_liquid_enthalpy
  procedure(double_of_1), bind(c, name='d2o_iapws2017_saturated_vapour_enthalpy') :: &
    c_iapws2017_saturated_vapour_enthalpy
  procedure(iapws2017_saturation_row_of_1), &
    bind(c, name='d2o_iapws2017_saturation_row_by_temperature') :: &
    c_iapws2017_saturation_row_by_temperature
  procedure(iapws2017_saturation_row_of_1), &
    bind(c, name='d2o_iapws2017_saturation_row_by_pressure') :: &
    c_iapws2017_saturation_row_by_pressure
  procedure(double_of_2), bind(c, name='d2o_iapws2017_thermal_conductivity') :: &
    c_iapws2017_thermal_conductivity
  procedure(double_of_1), bind(c, name='d2o_iapws2017_surface_tension') :: &
    c_iapws2017_surface_tension

  ! The states by a pair of their properties: one line each.
  procedure(state_of_2), bind(c, name='d2o_iapws2017_state_pt') :: c_iapws2017_state_pt
  procedure(state_of_2), bind(c, name='d2o_iapws2017_state_trho') :: c_iapws2017_state_trho
  procedure(state_of_2), bind(c, name='d2o_iapws2017_state_ph') :: c_iapws2017_state_ph
  procedure(state_of_2), bind(c, name='d2o_iapws2017_state_ps') :: c_iapws2017_state_ps
  procedure(state_of_2), bind(c, name='d2o_iapws2017_state_px') :: c_iapws2017_state_px
  procedure(state_of_2), bind(c, name='d2o_iapws2017_state_tx') :: c_iapws2017_state_tx
  procedure(state_of_2), bind(c, name='d2o_iapws2017_state_pu') :: c_iapws2017_state_pu
  procedure(state_of_2), bind(c, name='d2o_iapws2017_state_rhou') :: c_iapws2017_state_rhou
  procedure(state_of_2), bind(c, name='d2o_iapws2017_state_hs') :: c_iapws2017_state_hs

  procedure(saturation_of_1), bind(c, name='d2o_iapws2017_saturation_by_temperature') :: &
    c_iapws2017_saturation_by_temperature
  procedure(saturation_of_1), bind(c, name='d2o_iapws2017_saturation_by_pressure') :: &
    c_iapws2017_saturation_by_pressure

  procedure(text_of), bind(c, name='d2o_error_kind_name') :: c_error_kind_name
  procedure(text_of), bind(c, name='d2o_quantity_name') :: c_quantity_name
  procedure(text_of), bind(c, name='d2o_iapws2017_phase_name') :: c_iapws2017_phase_name
  procedure(text_of), bind(c, name='d2o_iapws2017_variable_name') :: c_iapws2017_variable_name

  interface
    integer(c_int) function c_single_phase_row(P, T, row) bind(c, name='d2o_single_phase_row')
      import :: c_int, c_float, single_phase_values
      real(c_float), value :: P, T
      type(single_phase_values), intent(out) :: row
    end function
    integer(c_int) function c_iapws2017_single_phase_row(p, T, row) &
        bind(c, name='d2o_iapws2017_single_phase_row')
      import :: c_int, c_double, iapws2017_single_phase_values
      real(c_double), value :: p, T
      type(iapws2017_single_phase_values), intent(out) :: row
    end function
    integer(c_int) function c_iapws2017_viscosity(T, rho, form, mu) &
        bind(c, name='d2o_iapws2017_viscosity')
      import :: c_int, c_double
      real(c_double), value :: T, rho
      integer(c_int), value :: form
      real(c_double), intent(out) :: mu
    end function
    integer(c_int) function c_iapws2017_derivative(state, of, with_respect_to, holding, value) &
        bind(c, name='d2o_iapws2017_derivative')
      import :: c_int, c_double, iapws2017_state
      type(iapws2017_state), intent(in) :: state
      integer(c_int), value :: of, with_respect_to, holding
      real(c_double), intent(out) :: value
    end function
    integer(c_int) function c_iapws2017_saturation_derivatives(saturation, slopes) &
        bind(c, name='d2o_iapws2017_saturation_derivatives')
      import :: c_int, iapws2017_saturation, iapws2017_saturation_slopes
      type(iapws2017_saturation), intent(in) :: saturation
      type(iapws2017_saturation_slopes), intent(out) :: slopes
    end function
    integer(c_int) function c_iapws2017_reduced_helmholtz(T, rho, helmholtz) &
        bind(c, name='d2o_iapws2017_reduced_helmholtz')
      import :: c_int, c_double, iapws2017_helmholtz_energy
      real(c_double), value :: T, rho
      type(iapws2017_helmholtz_energy), intent(out) :: helmholtz
    end function
    integer(c_int) function c_iapws2017_state_by_pair(pair, a, b, properties, form, state) &
        bind(c, name='d2o_iapws2017_state_by_pair')
      import :: c_int, c_double, iapws2017_state
      integer(c_int), value :: pair
      real(c_double), value :: a, b
      integer(c_int), value :: properties, form
      type(iapws2017_state), intent(out) :: state
    end function
    integer(c_int) function c_error_refusal(refused) bind(c, name='d2o_error_refusal')
      import :: c_int, refusal
      type(refusal), intent(out) :: refused
    end function
    type(c_ptr) function c_error_message() bind(c, name='d2o_error_message')
      import :: c_ptr
    end function
    type(c_ptr) function c_version() bind(c, name='d2o_version')
      import :: c_ptr
    end function
  end interface

contains

  ! The Fortran string of a NUL-terminated C string of the library ("" for a null pointer).
  function fortran_string(text) result(string)
    type(c_ptr), intent(in) :: text
    character(len=:), allocatable :: string
    character(kind=c_char), pointer :: chars(:)
    integer :: length, i
    if (.not. c_associated(text)) then
      string = ''
      return
    end if
    call c_f_pointer(text, chars, [huge(0)])
    length = 0
    do while (chars(length + 1) /= c_null_char)
      length = length + 1
    end do
    allocate (character(len=length) :: string)
    do i = 1, length
      string(i:i) = chars(i)
    end do
  end function

  ! Ends a call of the C interface that returned status: stat (when present) becomes status; a
  ! failure's words go to errmsg (when present), and without stat end the program (error stop).
  subroutine conclude(status, stat, errmsg)
    integer(c_int), intent(in) :: status
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    character(len=:), allocatable :: words
    if (present(stat)) stat = status
    if (status == D2O_OK) return
    words = error_message()
    if (present(errmsg)) errmsg = words
    if (.not. present(stat)) error stop words
  end subroutine

  ! The library's version, for example "0.1.0".
  function version()
    character(len=:), allocatable :: version
    version = fortran_string(c_version())
  end function

  ! The calling thread's last failure in words ("" before any).
  function error_message()
    character(len=:), allocatable :: error_message
    error_message = fortran_string(c_error_message())
  end function

  ! What the calling thread's last failure refused: quantity (D2O_QUANTITY_...), value, limit.
  subroutine error_refusal(refused)
    type(refusal), intent(out) :: refused
    call conclude(c_error_refusal(refused))
  end subroutine

  ! The names of a kind ("temperature_out_of_range"), a quantity ("vapour_fraction") and a phase
  ! ("two-phase").
  function error_kind_name(kind)
    integer, intent(in) :: kind
    character(len=:), allocatable :: error_kind_name
    error_kind_name = fortran_string(c_error_kind_name(int(kind, c_int)))
  end function

  function quantity_name(quantity)
    integer, intent(in) :: quantity
    character(len=:), allocatable :: quantity_name
    quantity_name = fortran_string(c_quantity_name(int(quantity, c_int)))
  end function

  function iapws2017_phase_name(phase)
    integer, intent(in) :: phase
    character(len=:), allocatable :: iapws2017_phase_name
    iapws2017_phase_name = fortran_string(c_iapws2017_phase_name(int(phase, c_int)))
  end function

  ! The name of a quantity of a derivative ("p", "T", "rho", "v", "u", "h", "s").
  function iapws2017_variable_name(variable)
    integer, intent(in) :: variable
    character(len=:), allocatable :: iapws2017_variable_name
    iapws2017_variable_name = fortran_string(c_iapws2017_variable_name(int(variable, c_int)))
  end function

  ! ---- The legacy tables' values (real(c_float)) ----

  impure elemental real(c_float) function saturation_pressure(T)
    real(c_float), intent(in) :: T
    call conclude(c_saturation_pressure(T, saturation_pressure))
  end function

  impure elemental real(c_float) function saturation_temperature(P)
    real(c_float), intent(in) :: P
    call conclude(c_saturation_temperature(P, saturation_temperature))
  end function

  impure elemental real(c_float) function density(P, T)
    real(c_float), intent(in) :: P, T
    call conclude(c_density(P, T, density))
  end function

  impure elemental real(c_float) function internal_energy(P, T)
    real(c_float), intent(in) :: P, T
    call conclude(c_internal_energy(P, T, internal_energy))
  end function

  impure elemental real(c_float) function enthalpy(P, T)
    real(c_float), intent(in) :: P, T
    call conclude(c_enthalpy(P, T, enthalpy))
  end function

  impure elemental real(c_float) function entropy(P, T)
    real(c_float), intent(in) :: P, T
    call conclude(c_entropy(P, T, entropy))
  end function

  impure elemental real(c_float) function saturated_liquid_volume(T)
    real(c_float), intent(in) :: T
    call conclude(c_saturated_liquid_volume(T, saturated_liquid_volume))
  end function

  impure elemental real(c_float) function saturated_vapour_volume(T)
    real(c_float), intent(in) :: T
    call conclude(c_saturated_vapour_volume(T, saturated_vapour_volume))
  end function

  impure elemental real(c_float) function saturated_liquid_enthalpy(T)
    real(c_float), intent(in) :: T
    call conclude(c_saturated_liquid_enthalpy(T, saturated_liquid_enthalpy))
  end function

  impure elemental real(c_float) function saturated_vapour_enthalpy(T)
    real(c_float), intent(in) :: T
    call conclude(c_saturated_vapour_enthalpy(T, saturated_vapour_enthalpy))
  end function

  subroutine saturation_row_by_temperature(T, row, stat, errmsg)
    real(c_float), intent(in) :: T
    type(saturation_row), intent(out) :: row
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call conclude(c_saturation_row_by_temperature(T, row), stat, errmsg)
  end subroutine

  subroutine saturation_row_by_pressure(P, row, stat, errmsg)
    real(c_float), intent(in) :: P
    type(saturation_row), intent(out) :: row
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call conclude(c_saturation_row_by_pressure(P, row), stat, errmsg)
  end subroutine

  subroutine single_phase_row(P, T, row, stat, errmsg)
    real(c_float), intent(in) :: P, T
    type(single_phase_values), intent(out) :: row
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call conclude(c_single_phase_row(P, T, row), stat, errmsg)
  end subroutine

  ! ---- IAPWS-2017 (real(c_double)) ----

  impure elemental real(c_double) function iapws2017_saturation_pressure(T)
    real(c_double), intent(in) :: T
    call conclude(c_iapws2017_saturation_pressure(T, iapws2017_saturation_pressure))
  end function

  impure elemental real(c_double) function iapws2017_saturation_temperature(p)
    real(c_double), intent(in) :: p
    call conclude(c_iapws2017_saturation_temperature(p, iapws2017_saturation_temperature))
  end function

  impure elemental real(c_double) function iapws2017_density(p, T)
    real(c_double), intent(in) :: p, T
    call conclude(c_iapws2017_density(p, T, iapws2017_density))
  end function

  impure elemental real(c_double) function iapws2017_internal_energy(p, T)
    real(c_double), intent(in) :: p, T
    call conclude(c_iapws2017_internal_energy(p, T, iapws2017_internal_energy))
  end function

  impure elemental real(c_double) function iapws2017_enthalpy(p, T)
    real(c_double), intent(in) :: p, T
    call conclude(c_iapws2017_enthalpy(p, T, iapws2017_enthalpy))
  end function

  impure elemental real(c_double) function iapws2017_entropy(p, T)
    real(c_double), intent(in) :: p, T
    call conclude(c_iapws2017_entropy(p, T, iapws2017_entropy))
  end function

  impure elemental real(c_double) function iapws2017_saturated_liquid_volume(T)
    real(c_double), intent(in) :: T
    call conclude(c_iapws2017_saturated_liquid_volume(T, iapws2017_saturated_liquid_volume))
  end function

  impure elemental real(c_double) function iapws2017_saturated_vapour_volume(T)
    real(c_double), intent(in) :: T
    call conclude(c_iapws2017_saturated_vapour_volume(T, iapws2017_saturated_vapour_volume))
  end function

  impure elemental real(c_double) function iapws2017_saturated_liquid_enthalpy(T)
    real(c_double), intent(in) :: T
    call conclude(c_iapws2017_saturated_liquid_enthalpy(T, iapws2017_saturated_liquid_enthalpy))
  end function

  impure elemental real(c_double) function iapws2017_saturated_vapour_enthalpy(T)
    real(c_double), intent(in) :: T
    call conclude(c_iapws2017_saturated_vapour_enthalpy(T, iapws2017_saturated_vapour_enthalpy))
  end function

  ! Viscosity at T and rho, in its full form unless form is D2O_VISCOSITY_INDUSTRIAL.
  impure elemental real(c_double) function iapws2017_viscosity(T, rho, form)
    real(c_double), intent(in) :: T, rho
    integer, intent(in), optional :: form
    integer(c_int) :: chosen
    chosen = D2O_VISCOSITY_FULL
    if (present(form)) chosen = int(form, c_int)
    call conclude(c_iapws2017_viscosity(T, rho, chosen, iapws2017_viscosity))
  end function

  impure elemental real(c_double) function iapws2017_thermal_conductivity(T, rho)
    real(c_double), intent(in) :: T, rho
    call conclude(c_iapws2017_thermal_conductivity(T, rho, iapws2017_thermal_conductivity))
  end function

  impure elemental real(c_double) function iapws2017_surface_tension(T)
    real(c_double), intent(in) :: T
    call conclude(c_iapws2017_surface_tension(T, iapws2017_surface_tension))
  end function

  subroutine iapws2017_saturation_row_by_temperature(T, row, stat, errmsg)
    real(c_double), intent(in) :: T
    type(iapws2017_saturation_row), intent(out) :: row
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call conclude(c_iapws2017_saturation_row_by_temperature(T, row), stat, errmsg)
  end subroutine

  subroutine iapws2017_saturation_row_by_pressure(p, row, stat, errmsg)
    real(c_double), intent(in) :: p
    type(iapws2017_saturation_row), intent(out) :: row
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call conclude(c_iapws2017_saturation_row_by_pressure(p, row), stat, errmsg)
  end subroutine

  subroutine iapws2017_single_phase_row(p, T, row, stat, errmsg)
    real(c_double), intent(in) :: p, T
    type(iapws2017_single_phase_values), intent(out) :: row
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call conclude(c_iapws2017_single_phase_row(p, T, row), stat, errmsg)
  end subroutine

  ! The state of a pair by the C function of that pair.
  subroutine state_by_pair(c_state_of, x1, x2, state, stat, errmsg)
    procedure(state_of_2) :: c_state_of
    real(c_double), intent(in) :: x1, x2
    type(iapws2017_state), intent(out) :: state
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call conclude(c_state_of(x1, x2, state), stat, errmsg)
  end subroutine

  subroutine iapws2017_state_pt(p, T, state, stat, errmsg)
    real(c_double), intent(in) :: p, T
    type(iapws2017_state), intent(out) :: state
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call state_by_pair(c_iapws2017_state_pt, p, T, state, stat, errmsg)
  end subroutine

  subroutine iapws2017_state_trho(T, rho, state, stat, errmsg)
    real(c_double), intent(in) :: T, rho
    type(iapws2017_state), intent(out) :: state
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call state_by_pair(c_iapws2017_state_trho, T, rho, state, stat, errmsg)
  end subroutine

  subroutine iapws2017_state_ph(p, h, state, stat, errmsg)
    real(c_double), intent(in) :: p, h
    type(iapws2017_state), intent(out) :: state
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call state_by_pair(c_iapws2017_state_ph, p, h, state, stat, errmsg)
  end subroutine

  subroutine iapws2017_state_ps(p, s, state, stat, errmsg)
    real(c_double), intent(in) :: p, s
    type(iapws2017_state), intent(out) :: state
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call state_by_pair(c_iapws2017_state_ps, p, s, state, stat, errmsg)
  end subroutine

  subroutine iapws2017_state_px(p, x, state, stat, errmsg)
    real(c_double), intent(in) :: p, x
    type(iapws2017_state), intent(out) :: state
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call state_by_pair(c_iapws2017_state_px, p, x, state, stat, errmsg)
  end subroutine

  subroutine iapws2017_state_tx(T, x, state, stat, errmsg)
    real(c_double), intent(in) :: T, x
    type(iapws2017_state), intent(out) :: state
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call state_by_pair(c_iapws2017_state_tx, T, x, state, stat, errmsg)
  end subroutine

  subroutine iapws2017_state_pu(p, u, state, stat, errmsg)
    real(c_double), intent(in) :: p, u
    type(iapws2017_state), intent(out) :: state
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call state_by_pair(c_iapws2017_state_pu, p, u, state, stat, errmsg)
  end subroutine

  subroutine iapws2017_state_rhou(rho, u, state, stat, errmsg)
    real(c_double), intent(in) :: rho, u
    type(iapws2017_state), intent(out) :: state
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call state_by_pair(c_iapws2017_state_rhou, rho, u, state, stat, errmsg)
  end subroutine

  subroutine iapws2017_state_hs(h, s, state, stat, errmsg)
    real(c_double), intent(in) :: h, s
    type(iapws2017_state), intent(out) :: state
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call state_by_pair(c_iapws2017_state_hs, h, s, state, stat, errmsg)
  end subroutine

  ! The state of pair (D2O_PAIR_...) at (a, b), its arguments in the order of the pair's
  ! subroutine; properties D2O_PROPERTIES_THERMODYNAMIC leaves out the transport properties (NaN)
  ! and form D2O_VISCOSITY_INDUSTRIAL takes the industrial viscosity (by default all properties,
  ! the full viscosity).
  subroutine iapws2017_state_by_pair(pair, a, b, state, properties, form, stat, errmsg)
    integer, intent(in) :: pair
    real(c_double), intent(in) :: a, b
    type(iapws2017_state), intent(out) :: state
    integer, intent(in), optional :: properties, form
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    integer(c_int) :: chosen_properties, chosen_form
    chosen_properties = D2O_PROPERTIES_ALL
    if (present(properties)) chosen_properties = int(properties, c_int)
    chosen_form = D2O_VISCOSITY_FULL
    if (present(form)) chosen_form = int(form, c_int)
    call conclude(c_iapws2017_state_by_pair(int(pair, c_int), a, b, chosen_properties, &
                                            chosen_form, state), stat, errmsg)
  end subroutine

  subroutine iapws2017_saturation_by_temperature(T, saturation, stat, errmsg)
    real(c_double), intent(in) :: T
    type(iapws2017_saturation), intent(out) :: saturation
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call conclude(c_iapws2017_saturation_by_temperature(T, saturation), stat, errmsg)
  end subroutine

  subroutine iapws2017_saturation_by_pressure(p, saturation, stat, errmsg)
    real(c_double), intent(in) :: p
    type(iapws2017_saturation), intent(out) :: saturation
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call conclude(c_iapws2017_saturation_by_pressure(p, saturation), stat, errmsg)
  end subroutine

  ! The first partial derivative (d of / d with_respect_to) at constant holding of a state, each
  ! one of D2O_VARIABLE_P, ..., in the units of the two quantities ((dh/dp)_T in m3/kg).
  impure elemental real(c_double) function iapws2017_derivative(state, of, with_respect_to, &
                                                                holding)
    type(iapws2017_state), intent(in) :: state
    integer, intent(in) :: of, with_respect_to, holding
    call conclude(c_iapws2017_derivative(state, int(of, c_int), int(with_respect_to, c_int), &
                                         int(holding, c_int), iapws2017_derivative))
  end function

  ! The slopes along the saturation curve at a saturation state.
  subroutine iapws2017_saturation_derivatives(saturation, slopes, stat, errmsg)
    type(iapws2017_saturation), intent(in) :: saturation
    type(iapws2017_saturation_slopes), intent(out) :: slopes
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call conclude(c_iapws2017_saturation_derivatives(saturation, slopes), stat, errmsg)
  end subroutine

  subroutine iapws2017_reduced_helmholtz(T, rho, helmholtz, stat, errmsg)
    real(c_double), intent(in) :: T, rho
    type(iapws2017_helmholtz_energy), intent(out) :: helmholtz
    integer, intent(out), optional :: stat
    character(len=*), intent(inout), optional :: errmsg
    call conclude(c_iapws2017_reduced_helmholtz(T, rho, helmholtz), stat, errmsg)
  end subroutine

end module d2o
