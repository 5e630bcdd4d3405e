// The property routines' bodies, one template per routine over the arithmetic X of
// props/arithmetic.h (Checked, and Plain on the x87), each instantiated for both in its own
// file. The routines of props/caloric.h, density.h, helmholtz.h, saturated_state.h and
// saturation.h are their Checked instances; what each computes and remembers is said there.
// The remembered values are the same objects for both arithmetics.
#pragma once

#include "props/rows.h"

namespace props::internal {

template <class X>
float PSD2O(float T);
template <class X>
float TSD2O(float P);
template <class X>
double AD2O(double RHO, double T);
// AD2O(RHO, T1) and then AD2O(RHO, T2), each as its call gives it, the density's steps done once.
struct FreeEnergyPair {
  double first, second;
};
template <class X>
FreeEnergyPair AD2O_pair(double RHO, double T1, double T2);
template <class X>
float RHOD2O(float P, float T);
template <class X>
float URD2O(float RHO, float T);
template <class X>
float UD2O(float P, float T);
template <class X>
float HD2O(float P, float T);
template <class X>
float SD2O(float P, float T);
template <class X>
float VFD2O(float T);
template <class X>
float VGD2O(float T);
template <class X>
float HFD2O(float T);
template <class X>
float HGD2O(float T);

// The table rows of props/rows.h in the arithmetic X alone.
template <class X>
SaturationRow saturation_row_at_temperature(float T);
template <class X>
SaturationRow saturation_row_at_pressure(float P);
template <class X>
SinglePhaseRow single_phase_row(float P, float T);

}  // namespace props::internal
