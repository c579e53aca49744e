// The build identity the host reads too (product name, version, bundle identifier, publisher's
// site, page policy). The interface reads the file here and nowhere else, so a change of its
// shape is met in one place.
import identite from '../../../config/identite.json' with { type: 'json' };

export const identiteConstruction = identite;
