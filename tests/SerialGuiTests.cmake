# Window tests that need the display's keyboard to themselves.
set_tests_properties(EventPump.RealKeysFromTheDisplay PROPERTIES RUN_SERIAL TRUE)
