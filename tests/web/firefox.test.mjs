// The pages in Firefox ESR: the worked examples and what differs between engines.
import { startFirefox } from "./engines.mjs";
import { engineTests } from "./other_engines.mjs";

engineTests(startFirefox);
