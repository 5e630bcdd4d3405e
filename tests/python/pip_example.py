import d2o
print("d2o", d2o.__version__)
s = d2o.iapws2017.state(T=500.0, rho=46.26 * 20.027508)  # K, kg/m3 (46.26 mol/dm3)
print(f"p = {s.p:.5f} kPa, w = {s.w:.5f} m/s, {s.phase}")
try:
    d2o.iapws2017.state(p=1000.0, T=900.0)  # kPa, K: above the formulation's 825 K
except d2o.Error as e:
    print(f"d2o.Error ({e.kind.name}): {e}")
